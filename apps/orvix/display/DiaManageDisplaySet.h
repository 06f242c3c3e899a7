#pragma once

#include "display/DisplaySetList.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QTableWidget;
class QToolButton;

namespace Display {

// What the display set management dialog starts from.
struct DisplaySetManagerInput
{
    DisplaySetList sets;
    bool singleBeam = false;
    bool multibeam = false;
    bool dredgeTool = false;
    int globalUpdateRate = 2;
    QString activeSetTitle;
    int lastDisplayType = 0;
    QString lastDisplayTitle;
};

// Edits a copy of the display sets: the active set, new, cloned, removed, renamed,
// imported and exported sets, and the displays of the active set.
class DiaManageDisplaySet : public QDialog
{
    Q_OBJECT

public:
    explicit DiaManageDisplaySet(const DisplaySetManagerInput &input, QWidget *parent = nullptr);

    // The edited list; read after OK.
    DisplaySetList displaySets;

    void accept() override;
    void reject() override;

    void createEmptySet();
    void createDefaultSet();
    void cloneSet();
    void removeSet();
    void renameSet();
    void importSet();
    void exportSet();
    void addDisplay();
    void removeSelectedDisplays();
    void cloneSelectedDisplays();
    void removeUnusedDisplays();

protected:
    // Asks for a title; false when cancelled. Dialogs the tests answer themselves.
    virtual bool askTitle(const QString &windowTitle, QString &title);
    virtual QString askOpenFile();
    virtual QString askSaveFile(const QString &proposal);
    virtual bool askNewDisplay(int &type, QString &title);

private:
    void buildForm();
    void refresh();
    void fillChooser();
    void fillTable();
    void updateEnabledStates();
    void onSetChosen(int index);
    void onCellChanged(int row, int column);
    void critical(const QString &text);
    int displayIndexOfRow(int row) const;
    std::vector<int> selectedDisplayIndexes() const;

    DisplaySetList m_original;
    bool m_singleBeam;
    bool m_multibeam;
    bool m_dredgeTool;
    int m_globalRate;
    QString m_activeTitle;
    int m_lastType;
    QString m_lastTitle;
    QString m_folder;

    QComboBox *m_chooser = nullptr;
    QToolButton *m_tools = nullptr;
    QTableWidget *m_table = nullptr;
    QCheckBox *m_titleBars = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QToolButton *m_clone = nullptr;
    QToolButton *m_removeUnused = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace Display

#pragma once

#include "view/colormaps/ColorMap.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DiaColorMapEditor;
}

namespace Tvl::View {

// Edits one colour-map file of the colour-map folder: its stops, new maps, imports, an
// inverted colour order, and saving as a colour-map file.
class DiaColorMapEditor : public QDialog
{
    Q_OBJECT

public:
    DiaColorMapEditor(const QString &path, QWidget *parent = nullptr);
    ~DiaColorMapEditor() override;

    bool isModified() const { return m_modified; }
    bool wasSaved() const { return m_saved; }
    // The edited file's name without folder and last suffix.
    QString colorMapName() const;

    void accept() override;
    void reject() override;

protected:
    // The questions, messages, file choices and the new-map dialog, apart so that tests can
    // answer them.
    virtual bool askYesNo(const QString &title, const QString &text);
    virtual void showCritical(const QString &text);
    virtual QString chooseSaveFile(const QString &proposal);
    virtual QString chooseImportFile(const QString &start);
    // False when the user cancelled.
    virtual bool runNewColorMapDialog(ColorStopList &stops);

private:
    void newColorMap();
    void importColorMap();
    void onStopsModified(const ColorMap &map);
    void openColorMapFolder();
    void invertColors();

    bool loadFile(const QString &path);
    bool maybeSave();
    bool saveColorMap();
    bool writeFile(const QString &path);
    void showMap(const ColorMap &map);
    void storeGeometry();

    std::unique_ptr<Ui::DiaColorMapEditor> ui;
    QString m_fileName;
    QString m_folder;
    bool m_modified = false;
    bool m_saved = false;
};

} // namespace Tvl::View

#pragma once

#include "decode/formats/ConfigLinkProviderBase.h"
#include "decode/formats/FormatDef.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace Tvl::Widgets {
class GridCtrl;
}

namespace Tvl::AppWidgets {

// Edits one ASCII record format field by field, with the configuration item each field is
// filled from. The host calls setup once, then hands formats in and reads them back; the
// options menu exchanges formats with the clipboard and XML files and loads built-in ones.
class FormatEditorWidget : public QWidget
{
    Q_OBJECT

public:
    // Bits of the options given to setup.
    static constexpr int ShowOptionsButton = 1;
    static constexpr int ShowDescriptionColumn = 2;
    static constexpr int OfferNoTerminator = 4;
    static constexpr int InputSplitModeAndExtras = 8;

    explicit FormatEditorWidget(QWidget *parent = nullptr);
    ~FormatEditorWidget() override;

    // Format kind: 1 points, 2 grid cells, 4 input records, 8 geo-locators, 16 trajectories,
    // 32 output records. The provider must not be null; one without items drops the
    // Data Source column.
    void setup(int formatKind, const Decode::Fmt::ConfigLinkProvider_Ptr &provider, int options);
    // One link id per field; missing ones count as empty.
    void setFormatDef(const Decode::Fmt::FormatDef &format, const QStringList &linkIds);
    Decode::Fmt::FormatDef formatDef() const;
    // One per row, empty for a row without data source; empty without provider items.
    QStringList linkIds() const;
    void autoAssignEmptyDataItems();
    // Empty when every field can be taken over, else what is wrong. A scale factor that is no
    // number would turn every value of its field into 0: the cell gets its old value back.
    QString checkFields();

    // The menu entries; public so that hosts and tests reach them without the menu.
    void parseExampleFromClipboard();
    void createDefault();
    void saveToClipboard();
    void loadFromClipboard();
    void saveToXmlFile();
    void loadFromXmlFile();

signals:
    void cellChanged(int nRow, int nCol);

protected:
    // The questions, messages, file choices and the default format choice; tests answer them.
    virtual bool askYesNo(const QString &title, const QString &text);
    virtual void showCritical(const QString &title, const QString &text);
    virtual void showWarning(const QString &title, const QString &text);
    virtual void showInformation(const QString &title, const QString &text);
    virtual QString chooseOpenFile(const QString &caption, const QString &start, const QString &filter);
    virtual QString chooseSaveFile(const QString &caption, const QString &start, const QString &filter);
    // The chosen position, -1 when cancelled.
    virtual int chooseDefaultFormat(const QStringList &names);

private:
    void updateControls();
    void onHeaderToggled();
    void onSplitModeChanged();
    void onCellEdited(int row, int column);
    void moveFieldUp();
    void moveFieldDown();
    void insertField();
    void removeField();
    void afterFieldOperation(bool refillSlots);

    void buildMenu();
    void fillFieldTable(const QList<Decode::Fmt::FieldDef> &fields, const QStringList &linkIds);
    void fillFieldRow(int row, const Decode::Fmt::FieldDef &field, const QString &linkId);
    void fillSlotFieldCombo(bool allowHeader, int fieldCount, int current);
    void refillSlotFieldCombo();
    int columnOf(int kind) const;
    bool hasProviderItems() const;
    bool isDelimited() const;
    void showLoaded(const Decode::Fmt::FormatDef &format);

    Decode::Fmt::ConfigLinkProvider_Ptr m_provider;
    int m_kind = 1;
    int m_options = 7;
    std::vector<int> m_columnKinds;
    QStringList m_itemNames;
    std::vector<QVariant> m_itemIds;
    QString m_lastFolder;
    bool m_filling = false;

    QLineEdit *m_edtDescription = nullptr;
    QLabel *m_lbFieldSplitMode = nullptr;
    QComboBox *m_cmbFieldSplitMode = nullptr;
    QCheckBox *m_cbHeader = nullptr;
    QLineEdit *m_edtHeader = nullptr;
    QLabel *m_lbSepChar = nullptr;
    QComboBox *m_cmbSeparator = nullptr;
    QLabel *m_lbTerm = nullptr;
    QComboBox *m_cmbTerm = nullptr;
    QCheckBox *m_cbSepChar2 = nullptr;
    QComboBox *m_cmbSeparator2 = nullptr;
    QCheckBox *m_cbSepChar3 = nullptr;
    QComboBox *m_cmbSeparator3 = nullptr;
    QCheckBox *m_cbUseSlotID = nullptr;
    QComboBox *m_cmbSlotField = nullptr;
    QCheckBox *m_cbCheckSum = nullptr;
    Widgets::GridCtrl *m_tblFields = nullptr;
    QToolButton *m_btnMoveFieldUp = nullptr;
    QToolButton *m_btnMoveFieldDown = nullptr;
    QToolButton *m_btnAddField = nullptr;
    QToolButton *m_btnRemoveField = nullptr;
    QToolButton *m_btnOptions = nullptr;
    QMenu *m_menu = nullptr;
};

} // namespace Tvl::AppWidgets

#pragma once

#include "decode/formats/FormatDef.h"
#include "decode/formats/TranslateTable.h"

#include <QDialog>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace Tvl::AppWidgets {

// Customises one user ASCII file format of a kind (1 points, 2 grid cells, 8 geo-locators,
// 16 trajectories): name, extension, delimiters, header lines and the fields with item,
// format or translation table, option, scale and offset. Hands back the edited definition or
// the wish to remove it; stores nothing.
class DiaFormatFields : public QDialog
{
    Q_OBJECT

public:
    DiaFormatFields(int formatKind, const Decode::Fmt::FormatDef &format, bool removeDisabled,
        bool import, QWidget *parent = nullptr);
    ~DiaFormatFields() override;

    void setFormatDef(const Decode::Fmt::FormatDef &format);
    Decode::Fmt::FormatDef formatDef() const;
    bool removeRequested() const { return m_removeRequested; }
    const QMap<QString, Decode::Fmt::TranslateTable> &translateTables() const
    {
        return m_translateTables;
    }
    QTableWidget *fieldTable() const { return m_tableWidget; }

    void accept() override;
    void reject() override;

    void onFormatCellChanged();
    void loadDefaults();
    void removeFormat();

protected:
    virtual void showCritical(const QString &title, const QString &text);
    virtual bool askYesNo(const QString &title, const QString &text);
    // The chosen predefined format, or one without fields when cancelled.
    virtual Decode::Fmt::FormatDef choosePredefinedFormat();
    // True when accepted; the edited table is handed back.
    virtual bool editTranslateTable(Decode::Fmt::TranslateTable &table);

private:
    void onBtnClicked(QAbstractButton *button);
    void onChangeFieldCount();
    void onChangeHeaderLineCount();
    void onFieldIDChanged();
    void updateSeparator2Controls();
    void updateHeaderControls();
    void fillHeaderTable(const QStringList &lines);
    void fillFieldTable(const QList<Decode::Fmt::FieldDef> &fields);
    void fillFieldRow(int row, const Decode::Fmt::FieldDef &field);
    void writeGeometry();

    int m_kind;
    bool m_import;
    bool m_removeRequested = false;
    QMap<QString, Decode::Fmt::TranslateTable> m_translateTables;
    QStringList m_itemNames;
    std::vector<QVariant> m_itemIds;

    QLineEdit *m_edtDescription = nullptr;
    QLineEdit *m_edtFileExtension = nullptr;
    QComboBox *m_cmbSeparator = nullptr;
    QCheckBox *m_cbSeparator2 = nullptr;
    QComboBox *m_cmbSeparator2 = nullptr;
    QGroupBox *m_gbHeader = nullptr;
    QSpinBox *m_spHeaderLineCount = nullptr;
    QTableWidget *m_tableHeader = nullptr;
    QSpinBox *m_spFields = nullptr;
    QTableWidget *m_tableWidget = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};

} // namespace Tvl::AppWidgets

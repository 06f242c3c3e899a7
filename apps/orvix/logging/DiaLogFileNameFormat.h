#pragma once

#include "logging/names/NameDef.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

namespace Tvl::Util {
class IUserPrompt;
}
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Tvl::Widgets {
class GridCtrl;
class WidgetModificationMonitor;
} // namespace Tvl::Widgets

// Shows one log file name definition as a table of fields with separator, time reference
// and split suffix, previews the name, and lets the user edit the user-defined definition;
// the predefined ones are shown read-only.
class DiaLogFileNameFormat : public QDialog
{
    Q_OBJECT

public:
    // Where the preview takes its time and line name; tests give their own.
    struct PreviewSource
    {
        std::function<double()> now;
        std::function<QString()> lineName;
    };

    DiaLogFileNameFormat(const QString &settingsText, const QString &vehicleName,
        int sequenceNumber, bool readOnly, std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
        QWidget *parent = nullptr);
    DiaLogFileNameFormat(const QString &settingsText, const QString &vehicleName,
        int sequenceNumber, bool readOnly, std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
        PreviewSource preview, QWidget *parent = nullptr);
    ~DiaLogFileNameFormat() override;

    LogFileNameFormat::NameDef collectDefinition() const;
    QString previewText() const;

public slots:
    void accept() override;
    void reject() override;
    void addField();
    // Replaces the table by a copy of a predefined definition made user-defined.
    void cloneFrom(int predefinedIndex);

private:
    void buildForm();
    void loadDefinition(const QString &settingsText);
    void rebuildTable(const LogFileNameFormat::NameDef &definition);
    void setRow(int row, const LogFileNameFormat::NameDefField &field);
    void onCellEdited(int row, int col);
    void updateButtons();
    void updatePreview();
    void chooseClone();
    void storeGeometry() const;

    int m_previewSequence = 0;
    bool m_readOnly = false;
    QString m_previewVehicleName;
    QStringList m_kindNames;
    QList<int> m_kindNumbers;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    PreviewSource m_preview;

    QLineEdit *m_description = nullptr;
    QCheckBox *m_useSeparator = nullptr;
    QComboBox *m_separator = nullptr;
    QComboBox *m_timeRef = nullptr;
    QComboBox *m_splitSuffix = nullptr;
    Tvl::Widgets::GridCtrl *m_table = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QToolButton *m_default = nullptr;
    QLineEdit *m_previewEdit = nullptr;
    QLabel *m_warning = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    Tvl::Widgets::WidgetModificationMonitor *m_monitor = nullptr;
};

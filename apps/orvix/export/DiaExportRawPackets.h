#pragma once

#include "export/ExportSettings.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <set>

namespace Tvl::Util {
class IUserPrompt;
}
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace Tvl::Widgets {
class QCheckComboBox;
} // namespace Tvl::Widgets

namespace GenericExport {

class IExportFileDialogs;

// Collects what an export of recorded raw files is to do: input files, devices, format with
// its settings and the output; remembers it from one use to the next. It exports nothing.
class DiaExportRawPackets : public QDialog
{
    Q_OBJECT

public:
    using DialogRunner = std::function<int(QDialog &)>;

    // Without the hooks Qt's dialogs and message boxes are shown.
    DiaExportRawPackets(const QString &startFolder, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr,
        std::shared_ptr<IExportFileDialogs> fileDialogs = nullptr,
        DialogRunner runDialog = nullptr);
    ~DiaExportRawPackets() override;

    ExportSettings exportSettings() const;
    void setExportSettings(const ExportSettings &settings);

    const QString &startFolder() const { return m_startFolder; }

public slots:
    void accept() override;
    void reject() override;
    void updateControls();
    void addFolder();
    void addFiles();
    void removeFiles();
    void removeAll();
    void chooseOutput();
    void openFormatSettings();

private:
    void buildForm();
    void addInputFiles(const QStringList &paths);
    QString inputPath(int row) const;
    void refreshDevices(const std::set<int> *keep = nullptr);
    void formatChanged();
    int currentFormat() const;
    bool outputIsValid() const;
    void saveGeometry() const;
    void applyFormatSettings(QDialog &dialog, const std::function<ExportSettings()> &result);

    QString m_startFolder;
    QString m_firstInput; // lower case, as the list shows it
    QString m_firstInputPath;
    ExportSettings m_stored;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    std::shared_ptr<IExportFileDialogs> m_fileDialogs;
    DialogRunner m_runDialog;

    QListWidget *m_files = nullptr;
    QPushButton *m_addFolder = nullptr;
    QPushButton *m_addFile = nullptr;
    QPushButton *m_removeFile = nullptr;
    QPushButton *m_removeAll = nullptr;
    QGroupBox *m_deviceGroup = nullptr;
    Tvl::Widgets::QCheckComboBox *m_devices = nullptr;
    QComboBox *m_format = nullptr;
    QLabel *m_settingsLabel = nullptr;
    QPushButton *m_settingsButton = nullptr;
    QRadioButton *m_perFile = nullptr;
    QRadioButton *m_singleFile = nullptr;
    QLabel *m_pathLabel = nullptr;
    QLineEdit *m_path = nullptr;
    QToolButton *m_browse = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace GenericExport

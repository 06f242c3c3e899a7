#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace Tvl::Util {
class IUserPrompt;
}
class QDialog;
class QWidget;

namespace GenericExport {

class IExportFileDialogs;
struct ExportResult;
struct ExportSettings;

// The main window's export of recorded data: the export dialog, the run under the program's
// progress dialog and the message about how it went.
class RawDataExportCommand
{
public:
    using DialogRunner = std::function<int(QDialog &)>;
    using UrlOpener = std::function<void(const QUrl &)>;

    RawDataExportCommand(QWidget *parent, std::shared_ptr<Tvl::Util::IUserPrompt> prompt,
        DialogRunner runDialog, std::shared_ptr<IExportFileDialogs> fileDialogs = nullptr);
    ~RawDataExportCommand();

    // Shows the folder of the output in the file browser; replaceable by tests.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    void run(const QString &projectFolder);
    // Runs an accepted export and says how it went.
    void exportAndReport(const ExportSettings &settings);
    void report(const ExportResult &result, const ExportSettings &settings);

private:
    QWidget *m_parent;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    DialogRunner m_runDialog;
    std::shared_ptr<IExportFileDialogs> m_fileDialogs;
    UrlOpener m_openUrl;
};

} // namespace GenericExport

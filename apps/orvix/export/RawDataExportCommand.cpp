#include "export/RawDataExportCommand.h"

#include "export/DiaExportRawPackets.h"
#include "export/ExportJob.h"
#include "export/ExportRun.h"

#include "util/widgets/AppProgress.h"
#include "util/widgets/IUserPrompt.h"
#include "util/widgets/ProgressEmitter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace GenericExport {

namespace {

const QString title = QStringLiteral("Export Data");

} // namespace

RawDataExportCommand::RawDataExportCommand(QWidget *parent,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt, DialogRunner runDialog,
    std::shared_ptr<IExportFileDialogs> fileDialogs)
    : m_parent(parent)
    , m_prompt(std::move(prompt))
    , m_runDialog(std::move(runDialog))
    , m_fileDialogs(std::move(fileDialogs))
    , m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{ }

RawDataExportCommand::~RawDataExportCommand() = default;

void RawDataExportCommand::run(const QString &projectFolder)
{
    DiaExportRawPackets dialog(projectFolder, m_parent, m_prompt, m_fileDialogs, m_runDialog);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    exportAndReport(dialog.exportSettings());
}

void RawDataExportCommand::exportAndReport(const ExportSettings &settings)
{
    ExportJob job(settings);
    Tvl::AppUtil::ProgressEmitter *progress
        = Tvl::AppUtil::beginProgress(QStringLiteral("Exporting Data"), true, false);
    const ExportResult result = runExport(job, progress);
    Tvl::AppUtil::endProgress();
    report(result, job.settings());
}

void RawDataExportCommand::report(const ExportResult &result, const ExportSettings &settings)
{
    if (result.cancelled) {
        m_prompt->inform(QMessageBox::Information, title, QStringLiteral("Export was cancelled by user."));
        return;
    }
    if (!result.errors.isEmpty()) {
        m_prompt->inform(QMessageBox::Critical, title,
            QStringLiteral("%1 Error(s) detected during export.").arg(result.errors.size())
                + QStringLiteral("\nfor example: ") + result.errors.first() + QStringLiteral("."));
        return;
    }
    const QString text = QStringLiteral("Export OK, exported %1 records.").arg(result.exportedRecords)
        + QStringLiteral("\nPress Open to view file in Explorer.");
    const auto answer = m_prompt->ask(
        QMessageBox::Information, title, text, QMessageBox::Open | QMessageBox::Ok);
    if (answer != QMessageBox::Open)
        return;
    const QString folder = settings.ExportToSingleFile
        ? QFileInfo(settings.ExportPath).absolutePath()
        : settings.ExportPath;
    m_openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(folder)));
}

} // namespace GenericExport

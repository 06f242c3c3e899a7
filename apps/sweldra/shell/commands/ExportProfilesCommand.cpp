#include "shell/commands/ExportProfilesCommand.h"

#include "export/DiaExportProfiles.h"
#include "export/ProfileExport.h"
#include "export/ProfileExportOptions.h"
#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"

ExportProfilesCommand::ExportProfilesCommand(
    ICommandContext &context, ProfileExportOptions &stored, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_stored(stored)
{
}

ExportProfilesCommand::~ExportProfilesCommand() = default;

int ExportProfilesCommand::open()
{
    ProjectManagement &project = m_context.project();
    ProfileExportOptions &stored = m_stored;
    {
        DiaExportProfiles dialog(project, stored, m_context.dialogParent());
        m_context.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return 0;
        stored = dialog.options();
    }
    ProfileExport job(stored, project, project.getIndex().getProjectCrs());
    const QString existing = job.existingFilesText();
    if (!existing.isEmpty()
        && !m_context.askQuestion(tr("Exporting Profiles"),
            tr("Found existing output file(s):\n") + existing + tr("Do you want to overwrite them?")))
        return 0;
    Tvl::Util::IProgress *progress = m_context.beginProgress(tr("Exporting Profiles"), true);
    const int count = job.run(progress);
    m_context.endProgress();

    const QString errors = job.errors().isEmpty() ? QString() : QStringLiteral("\n\n") + job.errors().join('\n');
    if (count < 0) {
        QString text = tr("Export was cancelled.");
        if (!job.removedIncompleteFile().isEmpty())
            text += tr("\nThe incomplete file '%1' was removed.").arg(job.removedIncompleteFile());
        m_context.inform(QMessageBox::Information, tr("Export Profiles"), text + errors);
    } else if (count > 0) {
        // Profiles written beside one that was not are no successful export.
        m_context.informWithFolder(tr("Exporting Profiles"),
            (errors.isEmpty() ? tr("Export of Profile(s) was successful.") : tr("Not every profile was exported."))
                + QStringLiteral("\n")
                + tr("Press Open to load the Export folder in the Explorer.") + errors,
            stored.outputFolder);
    } else {
        m_context.inform(QMessageBox::Critical, tr("Export Profiles"),
            tr("An unknown error occurred. No profiles were exported.") + errors);
    }
    return count;
}

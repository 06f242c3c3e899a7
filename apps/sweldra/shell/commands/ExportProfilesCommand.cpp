#include "shell/commands/ExportProfilesCommand.h"

#include "export/DiaExportProfiles.h"
#include "export/ProfileExport.h"
#include "export/ProfileExportOptions.h"
#include "project/ProjectManagement.h"
#include "shell/commands/ExportCommandHooks.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"

namespace {

std::function<void(DiaExportProfiles &)> &dialogHook()
{
    static std::function<void(DiaExportProfiles &)> hook;
    return hook;
}

} // namespace

void ExportProfilesCommand::setDialogHook(std::function<void(DiaExportProfiles &)> hook)
{
    dialogHook() = std::move(hook);
}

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
        if (dialogHook())
            dialogHook()(dialog);
        else
            m_context.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return 0;
        stored = dialog.options();
    }
    ProfileExport job(stored, project, project.getIndex().getProjectCrs());
    const QString existing = job.existingFilesText();
    if (!existing.isEmpty() && !ExportCommandHooks::askOverwrite(m_context.dialogParent(), tr("Exporting Profiles"), existing))
        return 0;
    Tvl::Util::IProgress *progress = m_context.beginProgress(tr("Exporting Profiles"), true);
    const int count = job.run(progress);
    m_context.endProgress();

    const QString errors = job.errors().isEmpty() ? QString() : QStringLiteral("\n\n") + job.errors().join('\n');
    if (count < 0) {
        QString text = tr("Export was cancelled.");
        if (!job.removedIncompleteFile().isEmpty())
            text += tr("\nThe incomplete file '%1' was removed.").arg(job.removedIncompleteFile());
        ExportCommandHooks::inform(m_context.dialogParent(), tr("Export Profiles"), text + errors, false);
    } else if (count > 0) {
        ExportCommandHooks::reportSuccess(m_context.dialogParent(), tr("Exporting Profiles"),
            tr("Export of Profile(s) was successful.") + QStringLiteral("\n")
                + tr("Press Open to load the Export folder in the Explorer.") + errors,
            stored.outputFolder);
    } else {
        ExportCommandHooks::inform(
            m_context.dialogParent(), tr("Export Profiles"), tr("An unknown error occurred. No profiles were exported.") + errors, true);
    }
    return count;
}

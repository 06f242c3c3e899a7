/*
 * Takes a profile export from the dialog to the final message. The accepted options are stored in
 * the main window first, then a job is built from them, asked which files it would overwrite, and
 * run under a progress display. The sign of the job's count picks the message, and that same count
 * is returned to the caller.
 */
#include "shell/ExportProfilesCommand.h"

#include "export/DiaExportProfiles.h"
#include "export/ProfileExport.h"
#include "project/ProjectManagement.h"
#include "shell/ExportCommandHooks.h"
#include "shell/MainWindow.h"
#include "store/Index.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"

namespace {

// One hook for the whole program, empty until set. While it is empty, open() shows the dialog
// through the main window.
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

ExportProfilesCommand::ExportProfilesCommand(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
}

ExportProfilesCommand::~ExportProfilesCommand() = default;

int ExportProfilesCommand::open()
{
    ProjectManagement &project = m_window.project();
    ProfileExportOptions &stored = m_window.profileExportOptions();
    {
        DiaExportProfiles dialog(project, stored, &m_window);
        if (dialogHook())
            dialogHook()(dialog);
        else
            m_window.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return 0;
        // Stored before the overwrite question, so the choices are kept even if the user then
        // declines to overwrite.
        stored = dialog.options();
    }
    ProfileExport job(stored, project, project.getIndex().getProjectCrs());
    // Asked before run(), while the files found can only be those of earlier work. An empty text
    // means there is nothing to ask about.
    const QString existing = job.existingFilesText();
    if (!existing.isEmpty() && !ExportCommandHooks::askOverwrite(&m_window, tr("Exporting Profiles"), existing))
        return 0;
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(tr("Exporting Profiles"), true, false);
    const int count = job.run(progress);
    Tvl::AppUtil::endProgress();

    // Starts with a blank line, so it can be added to each of the three messages; a successful
    // export can still list errors.
    const QString errors = job.errors().isEmpty() ? QString() : QStringLiteral("\n\n") + job.errors().join('\n');
    // Below 0 is a cancel, above 0 the number written, and 0 is told as a failure. The early
    // returns also give 0, but without a message.
    if (count < 0) {
        QString text = tr("Export was cancelled.");
        if (!job.removedIncompleteFile().isEmpty())
            text += tr("\nThe incomplete file '%1' was removed.").arg(job.removedIncompleteFile());
        ExportCommandHooks::inform(&m_window, tr("Export Profiles"), text + errors, false);
    } else if (count > 0) {
        ExportCommandHooks::reportSuccess(&m_window, tr("Exporting Profiles"),
            tr("Export of Profile(s) was successful.") + QStringLiteral("\n")
                + tr("Press Open to load the Export folder in the Explorer.") + errors,
            stored.outputFolder);
    } else {
        ExportCommandHooks::inform(
            &m_window, tr("Export Profiles"), tr("An unknown error occurred. No profiles were exported.") + errors, true);
    }
    return count;
}

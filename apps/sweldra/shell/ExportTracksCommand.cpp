/*
 * Exports tracks with the systems the user switched off disabled in the project's index while the
 * job runs. open() stores the accepted options in the main window, settles the overwrite question,
 * changes the index flags, runs the job and puts the flags back before it reports. The index is
 * shared project state, so the change and the restoring must stay a pair.
 */
#include "shell/ExportTracksCommand.h"

#include "export/DiaExportTracks.h"
#include "export/TrackExport.h"
#include "project/ProjectManagement.h"
#include "shell/ExportCommandHooks.h"
#include "shell/MainWindow.h"
#include "store/Index.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/ProgressEmitter.h"
#include "views/ChartView.h"
#include "views/TrackLayer.h"

namespace {

// Holds the one replacement for showing the dialog; setDialogHook() writes through the returned
// reference.
std::function<void(DiaExportTracks &)> &dialogHook()
{
    static std::function<void(DiaExportTracks &)> hook;
    return hook;
}


} // namespace

void ExportTracksCommand::setDialogHook(std::function<void(DiaExportTracks &)> hook)
{
    dialogHook() = std::move(hook);
}

ExportTracksCommand::ExportTracksCommand(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
}

ExportTracksCommand::~ExportTracksCommand() = default;

int ExportTracksCommand::open()
{
    ProjectManagement &project = m_window.project();
    Tvl::Sp::Index &index = project.getIndex();
    const Tvl::Math::CRSDef crs = index.getProjectCrs();
    // Read once, before the dialog opens, so the dialog and the job work on the same selected
    // track.
    const int32_t selectedFile = m_window.chartView()->trackLayer().selectedTrackId(true);
    TrackExportOptions &stored = m_window.trackExportOptions();
    {
        DiaExportTracks dialog(
            stored, index.getSystemInfo(), selectedFile, project.getExportFolder(), crs.kind != 0, &m_window);
        if (dialogHook())
            dialogHook()(dialog);
        else
            m_window.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return 0;
        stored = dialog.options();
    }
    TrackExport job(stored, project, selectedFile, crs);
    const QString existing = job.existingFilesText();
    // Both early returns lie before the flags are touched, so neither has anything to restore.
    if (!existing.isEmpty() && !ExportCommandHooks::askOverwrite(&m_window, tr("Exporting Tracks"), existing))
        return 0;

    // Must be taken before the flags change, as it is the only record of the state to go back to.
    const std::set<Tvl::Sp::Index::SystemKey> before = ExportCommandHooks::disabledSystemsOf(index);
    std::set<Tvl::Sp::Index::SystemKey> off;
    for (const auto &system : stored.disabledSystems)
        off.insert({ system.first, system.second });
    // Passes only the systems from the options; those in the earlier set are not merged in.
    index.updateSystemFlags(off);
    Tvl::Util::IProgress *progress = Tvl::AppUtil::beginProgress(tr("Exporting Tracks"), true, false);
    const int count = job.run(progress);
    // Follows the run at once, whatever its count, so a cancelled export also gets its flags back.
    // A new return between the two updates would leave the index changed.
    index.updateSystemFlags(before);
    Tvl::AppUtil::endProgress();

    const QString errors = job.errors().isEmpty() ? QString() : QStringLiteral("\n\n") + job.errors().join('\n');
    // The job's count decides the text: negative for a cancel, positive for success, 0 for nothing
    // exported.
    if (count < 0) {
        ExportCommandHooks::inform(&m_window, tr("Export Tracks"), tr("Export was cancelled.") + errors, false);
    } else if (count > 0) {
        ExportCommandHooks::reportSuccess(&m_window, tr("Export Tracks"),
            tr("Export of Tracks was successful.") + QStringLiteral("\n")
                + tr("Press Open to load the Export folder in the Explorer.") + errors,
            stored.outputFolder);
    } else {
        ExportCommandHooks::inform(
            &m_window, tr("Export Tracks"), tr("An unknown error occurred. No tracks were exported.") + errors, true);
    }
    return count;
}

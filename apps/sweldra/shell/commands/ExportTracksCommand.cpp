#include "shell/commands/ExportTracksCommand.h"

#include "export/DiaExportTracks.h"
#include "export/TrackExport.h"
#include "export/TrackExportOptions.h"
#include "project/ProjectManagement.h"
#include "shell/commands/ExportCommandHooks.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"
#include "views/ChartView.h"
#include "views/TrackLayer.h"

namespace {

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

ExportTracksCommand::ExportTracksCommand(
    ICommandContext &context, TrackExportOptions &stored, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_stored(stored)
{
}

ExportTracksCommand::~ExportTracksCommand() = default;

int ExportTracksCommand::open()
{
    ProjectManagement &project = m_context.project();
    Tvl::Sp::Index &index = project.getIndex();
    const Tvl::Math::CRSDef crs = index.getProjectCrs();
    const int32_t selectedFile = m_context.chartView()->trackLayer().selectedTrackId(true);
    TrackExportOptions &stored = m_stored;
    {
        DiaExportTracks dialog(
            stored, index.getSystemInfo(), selectedFile, project.getExportFolder(), crs.kind != 0, m_context.dialogParent());
        if (dialogHook())
            dialogHook()(dialog);
        else
            m_context.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return 0;
        stored = dialog.options();
    }
    TrackExport job(stored, project, selectedFile, crs);
    const QString existing = job.existingFilesText();
    if (!existing.isEmpty() && !ExportCommandHooks::askOverwrite(m_context.dialogParent(), tr("Exporting Tracks"), existing))
        return 0;

    const std::set<Tvl::Sp::Index::SystemKey> before = ExportCommandHooks::disabledSystemsOf(index);
    std::set<Tvl::Sp::Index::SystemKey> off;
    for (const auto &system : stored.disabledSystems)
        off.insert({ system.first, system.second });
    index.updateSystemFlags(off);
    Tvl::Util::IProgress *progress = m_context.beginProgress(tr("Exporting Tracks"), true);
    const int count = job.run(progress);
    index.updateSystemFlags(before);
    m_context.endProgress();

    const QString errors = job.errors().isEmpty() ? QString() : QStringLiteral("\n\n") + job.errors().join('\n');
    if (count < 0) {
        ExportCommandHooks::inform(m_context.dialogParent(), tr("Export Tracks"), tr("Export was cancelled.") + errors, false);
    } else if (count > 0) {
        ExportCommandHooks::reportSuccess(m_context.dialogParent(), tr("Export Tracks"),
            tr("Export of Tracks was successful.") + QStringLiteral("\n")
                + tr("Press Open to load the Export folder in the Explorer.") + errors,
            stored.outputFolder);
    } else {
        ExportCommandHooks::inform(
            m_context.dialogParent(), tr("Export Tracks"), tr("An unknown error occurred. No tracks were exported.") + errors, true);
    }
    return count;
}

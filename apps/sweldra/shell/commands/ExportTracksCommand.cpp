#include "shell/commands/ExportTracksCommand.h"

#include "export/DiaExportTracks.h"
#include "export/TrackExport.h"
#include "export/TrackExportOptions.h"
#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"
#include "views/ChartView.h"
#include "views/TrackLayer.h"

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
        m_context.runDialog(dialog);
        if (dialog.result() != QDialog::Accepted)
            return 0;
        stored = dialog.options();
    }
    TrackExport job(stored, project, selectedFile, crs);
    const QString existing = job.existingFilesText();
    if (!existing.isEmpty()
        && !m_context.askQuestion(tr("Exporting Tracks"),
            tr("Found existing output file(s):\n") + existing + tr("Do you want to overwrite them?")))
        return 0;

    int count = 0;
    {
        const ProjectManagement::NarrowedSystems systems(project, stored.disabledSystems);
        Tvl::Util::IProgress *progress = m_context.beginProgress(tr("Exporting Tracks"), true);
        count = job.run(progress);
    }
    m_context.endProgress();

    const QString errors = job.errors().isEmpty() ? QString() : QStringLiteral("\n\n") + job.errors().join('\n');
    if (count < 0) {
        m_context.inform(QMessageBox::Information, tr("Export Tracks"), tr("Export was cancelled.") + errors);
    } else if (count > 0) {
        // Tracks written beside one that was not are no successful export.
        m_context.informWithFolder(tr("Export Tracks"),
            (errors.isEmpty() ? tr("Export of Tracks was successful.") : tr("Not every track was exported."))
                + QStringLiteral("\n")
                + tr("Press Open to load the Export folder in the Explorer.") + errors,
            stored.outputFolder);
    } else {
        m_context.inform(QMessageBox::Critical, tr("Export Tracks"),
            tr("An unknown error occurred. No tracks were exported.") + errors);
    }
    return count;
}

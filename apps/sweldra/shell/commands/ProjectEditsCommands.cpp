/*
 * Brings point edits into the project from an edit state file and writes them out to points files.
 * A restore goes through the operation runner and then refreshes the slice and the chart; an
 * export runs its job directly under the progress display and ends in one message box.
 */
#include "shell/commands/ProjectEditsCommands.h"

#include "editing/operations/SopLoadEdits.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "project/PointEditsExport.h"
#include "project/ProjectManagement.h"
#include "shell/DiaExportEdits.h"
#include "shell/commands/ICommandContext.h"
#include "store/Index.h"
#include "util/widgets/IFileChooser.h"
#include "views/ChartView.h"

#include <new>
#include <optional>
#include <set>

// The folder is held by reference: exportEdits reads and overwrites the caller's own string, which
// must outlive this object.
ProjectEditsCommands::ProjectEditsCommands(ICommandContext &context,
    SpatialOperationRunner &runner, QString &editsFolder, std::function<void()> sliceChanged)
    : m_context(context)
    , m_runner(runner)
    , m_editsFolder(editsFolder)
    , m_sliceChanged(std::move(sliceChanged))
{ }

ProjectEditsCommands::~ProjectEditsCommands() = default;

void ProjectEditsCommands::restoreEdits()
{
    ProjectManagement &project = m_context.project();
    if (!project.isOpen())
        return;
    const QString path = m_context.files().openFile(QStringLiteral("Select an Edit State file"),
        project.getEditStatesFolder(), QStringLiteral("Tarvelin Edit State (*.tvledt)"));
    if (path.isEmpty())
        return;
    const int disabled = project.getDisabledFileCount();
    bool includeDisabled = true;
    // With no disabled files the question is left out and the flag stays true.
    if (disabled > 0)
        includeDisabled = m_context.askQuestion(QStringLiteral("Sweldra"),
            QStringLiteral("The project contains %1 disabled file(s).\nImport edits for the "
                           "disabled files too?")
                .arg(disabled));
    SopLoadEdits load(path, includeDisabled, true);
    m_runner.run(load);
    // Called once the run has returned, so that the slice is built after the load; the callback
    // may be empty.
    if (m_sliceChanged)
        m_sliceChanged();
    m_context.chartView()->refreshAll(false);
}

void ProjectEditsCommands::exportEdits()
{
    ProjectManagement &project = m_context.project();
    DiaExportEdits dialog(project, m_editsFolder, m_context.dialogParent());
    if (!m_context.runDialog(dialog))
        return;
    // Kept as soon as the dialog is accepted, so the next export starts there even if this one
    // fails.
    m_editsFolder = dialog.folder();
    // Memory run out before the export begins leaves everything as it was; the program goes
    // on, as after a failure inside the export.
    std::optional<PointEditsExport> job;
    try {
        const std::map<int32_t, std::wstring> off = dialog.disabledSystems();
        std::set<int32_t> systems;
        // A copy: the loop must not run over a member of a temporary.
        const Tvl::Data::ESSystemInfoContainer info = project.getIndex().getSystemInfo();
        // The dialog names the systems switched off, while the export wants those left on: of
        // systems 1, 2 and 3 with 2 switched off, the set holds 1 and 3.
        for (const auto &entry : info.systems()) {
            if (!off.count(entry.first))
                systems.insert(entry.first);
        }
        job.emplace(dialog.selectedFiles(), systems, dialog.writeToCopy());
    } catch (const std::bad_alloc &) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Export Edits"),
            PointEditsExport::resultText(false,
                { QStringLiteral("Export of Edits stopped: the computer ran out of memory") }));
        return;
    }
    Tvl::Util::IProgress *progress = m_context.beginProgress(QStringLiteral("Exporting Edits"), true);
    // The job has a value here, since the catch above returns.
    const bool ok = job->run(project, progress);
    m_context.endProgress();
    m_context.inform(ok ? QMessageBox::Information : QMessageBox::Warning,
        QStringLiteral("Export Edits"), PointEditsExport::resultText(ok, job->messages()));
}

#pragma once

#include <QStringList>

#include <functional>

struct AddFilesSetup;
class ICommandContext;
class QDragEnterEvent;
class QDropEvent;
class IProjectImportViews;
class ISpatialOperation;
class SpatialOperationRunner;

namespace Tvl::Filter {
class WidgetFilterSetup;
}

// The project menu's new project, adding files by the wizard, by auto import or by a start-up
// script, saving the project and its edit states and the session's forced close.
class ProjectImportCommands
{
public:
    // Runs an operation that finishes a batch already begun, also at the session's end.
    using BatchRun = std::function<void(ISpatialOperation &)>;

    // choices: the wizard's choices of the last run, kept by the window for its life;
    // batchRun: the window's run of such operations, the runner's own without it.
    ProjectImportCommands(ICommandContext &context, SpatialOperationRunner &runner,
        Tvl::Filter::WidgetFilterSetup &filterSetup, AddFilesSetup &choices,
        IProjectImportViews &views, BatchRun batchRun = {});
    ~ProjectImportCommands();

    // Every "#CreateProject" line of the script makes its project.
    void executeBatchScript(const QString &scriptPath);
    // The files added as the setup says, the outcome told (after the note, when there is one);
    // a new project gets its grid scale and inspection area reset.
    void runAddFiles(AddFilesSetup &setup, const QString &note = QString());
    // The wizard's choices in output; false when it was cancelled.
    bool runAddFilesWizard(bool newProject, AddFilesSetup &output);
    // False when the wizard was cancelled.
    bool newProject();
    void addFilesToProject();
    void autoImport();
    // The files the auto import found, added and, with filter, run through the current group;
    // the answer is those not imported, to be offered again: all of them with a filter that
    // cannot run now or an import that failed as a whole, else those whose files could not be
    // written.
    QStringList newAutoImportFiles(const QStringList &files, bool filter);
    void saveProject();
    void forcedClose();
    // The wizard, preset with the files, adds them to the open project when finished.
    void droppedFiles(const QStringList &files);
    // Local files dragged over the window are taken while a project is open, its filter preview
    // is off and no progress or modal dialog runs; the drop hands them on once it has ended,
    // before any dialog opens.
    void dragEntered(QDragEnterEvent &event);
    void dropped(QDropEvent &event);
    void saveProjectEdits();

private:
    ICommandContext &m_context;
    SpatialOperationRunner &m_runner;
    Tvl::Filter::WidgetFilterSetup &m_filterSetup;
    AddFilesSetup &m_choices;
    IProjectImportViews &m_views;
    BatchRun m_batchRun;
    QStringList m_pendingDrops;
};

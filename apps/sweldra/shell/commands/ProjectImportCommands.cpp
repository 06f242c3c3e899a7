/*
 * Creates projects, adds files to them, saves and closes them, and tells the user how each import
 * went. The wizard, the batch script and dropped files each fill an AddFilesSetup and meet in
 * runAddFiles, which imports, turns the result's status into message boxes and refreshes the
 * views. Auto Import calls the project directly and hands the files it left out back to its dialog
 * instead of opening boxes. The choices of an accepted wizard are kept without their files and
 * start the next one.
 */
#include "shell/commands/ProjectImportCommands.h"

#include "editing/operations/SopFiltering.h"
#include "editing/operations/SopSaveEdits.h"
#include "editing/operations/SpatialOperationRunner.h"
#include "filter/FilterGroup.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "project/AddFilesSetup.h"
#include "project/BatchScript.h"
#include "project/ProjectManagement.h"
#include "project/ProjectNames.h"
#include "project/widgets/DiaAutoImport.h"
#include "project/widgets/wizard/AddFilesWizard.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/HeldEditsClose.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/IProjectImportViews.h"
#include "store/Index.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/DocumentsFolder.h"
#include "util/widgets/WindowGeometry.h"
#include "views/ChartView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

ProjectImportCommands::ProjectImportCommands(ICommandContext &context,
    SpatialOperationRunner &runner, Tvl::Filter::WidgetFilterSetup &filterSetup,
    AddFilesSetup &choices, IProjectImportViews &views, BatchRun batchRun)
    : m_context(context)
    , m_runner(runner)
    , m_filterSetup(filterSetup)
    , m_choices(choices)
    , m_views(views)
    , m_batchRun(std::move(batchRun))
{
}

ProjectImportCommands::~ProjectImportCommands() = default;

// Runs the project lines of the script in order and passes over other commands. Each line gets a
// fresh setup, so nothing carries over from one project to the next. An empty path leaves the
// script empty, and then the window is just enabled.
void ProjectImportCommands::executeBatchScript(const QString &scriptPath)
{
    m_views.noteCommand(QStringLiteral("OnExecuteBatchScript"));
    BatchScript script;
    if (!scriptPath.isEmpty())
        script.load(scriptPath);
    for (const BatchScriptLine &line : script) {
        if (line.command != QLatin1String("#CreateProject"))
            continue;
        AddFilesSetup setup;
        // A missing folder or name still runs, so that the failure gets its message.
        QString unreadable;
        // The line is read first and the three fields below are set after it, so they hold
        // whatever the line put there.
        BatchScript::createProjectSetup(line, setup, &unreadable);
        setup.newProject = true;
        setup.includeRejected = true;
        setup.heightScaleFactor = 1.0;
        // A script run again (or a second "Start Sweldra") names the project it made before:
        // as in the wizard, the new one gets the next free name and that one stays as it is.
        QString note;
        // The name as the script gives it where the disk takes it; else cleaned, and said so.
        if (const QString onDisk = ProjectNames::diskName(setup.parentFolder, setup.projectName);
            onDisk != setup.projectName) {
            note = QStringLiteral("The name '%1' cannot be a folder's name in '%2'; the script's "
                                  "project was created as '%3'.")
                       .arg(setup.projectName, QDir::toNativeSeparators(setup.parentFolder), onDisk);
            setup.projectName = onDisk;
        }
        // The test for an existing project uses the name already cleaned for the disk, as that is
        // the name that can clash. A cleaned name that is taken as well gives two remarks, the
        // second naming the free name finally used.
        if (!setup.projectName.isEmpty()
            && ProjectNames::projectExists(setup.parentFolder, setup.projectName)) {
            const QString free = ProjectNames::freeName(setup.parentFolder, setup.projectName);
            note += (note.isEmpty() ? QString() : QStringLiteral("\n"))
                + QStringLiteral("The project '%1' already exists in '%2' and was left as it "
                                 "is; the script's project was created as '%3'.")
                      .arg(setup.projectName, QDir::toNativeSeparators(setup.parentFolder), free);
            setup.projectName = free;
        }
        // Each remark puts a line break before itself if another stands already, so the note does
        // not begin with an empty line.
        if (!unreadable.isEmpty())
            note += (note.isEmpty() ? QString() : QStringLiteral("\n")) + unreadable;
        runAddFiles(setup, note);
        m_views.enableWindow();
    }
    // Covers a script without a project line, where the call inside the loop was not reached.
    m_views.enableWindow();
}

namespace {

// One block per cause, naming the files of the import that did not come in.
QStringList notImportedLines(const AddFilesResult &result)
{
    // The rows hold references into the result, so the table is good for as long as the result
    // lives, and their order is the order of the blocks in the message.
    const struct
    {
        const char *heading;
        const QStringList &files;
    } causes[] = {
        { "Files without points, not imported:\n", result.skippedFiles },
        { "Files whose project files could not be written, not imported:\n",
            result.unwrittenFiles },
        { "Files that could not be read, not imported:\n", result.unreadFiles },
        { "Files not imported, their point files would be another file's:\n", result.refusedFiles },
    };
    QStringList blocks;
    for (const auto &cause : causes) {
        // A cause without files gives no block. Two files without points and nothing else make one
        // block of three lines: the heading and the two names.
        if (!cause.files.isEmpty())
            blocks << QLatin1String(cause.heading) + cause.files.join(QLatin1Char('\n'));
    }
    return blocks;
}

} // namespace

// Imports the files of the setup and reports the outcome. The note is the caller's own remark: it
// opens the box of a full success and otherwise gets a box of its own if a project is open. One
// run can open several boxes, one after another.
void ProjectImportCommands::runAddFiles(AddFilesSetup &setup, const QString &note)
{
    m_views.noteCommand(QStringLiteral("runAddFiles(%1)").arg(setup.projectName));
    ProjectManagement &project = m_context.project();
    // Just a new project takes the place of the open one, so just then is leave to close it
    // needed; a refusal ends the command before anything is imported.
    if (setup.newProject && !mayCloseProject(m_context, QStringLiteral("Adding Files")))
        return;
    const QString progressTitle = (setup.rawData
            ? QStringLiteral("Processing/Adding Files To Project '")
            : QStringLiteral("Adding Point Files To Project '"))
        + setup.projectName + QStringLiteral("' ");
    Tvl::Util::IProgress *progress = m_context.beginProgress(progressTitle, true);
    // Taken before the import, so that the question for unread point files further down is put
    // from this point on.
    const quint64 mark = project.pointFileMark();
    const AddFilesResult result = project.addFiles(setup, progress);
    // Ended before the first box, so that no message opens under the progress display.
    m_context.endProgress();
    // The project closed for a new one put both instances' work together.
    tellMergeMade(m_context, QStringLiteral("Adding Files"));
    const QString title = QStringLiteral("Adding Files");
    // What was done besides the import opens the result box.
    const QString lead = note.isEmpty() ? QString() : note + QStringLiteral("\n\n");
    // Without a note this is true from the start, which skips the note's own box after the switch.
    bool noteShown = note.isEmpty();
    if (result.status == 0 || result.status == 2)
        m_views.showFilePath(setup.projectName);
    // Each file that did not come in, with its cause: in the box of an import, else a box each.
    const QStringList notImported = notImportedLines(result);
    // With status 0 or 7 the box of the import itself lists the files left out; with the others
    // each block gets its own box after the switch.
    const bool namedInBox = result.status == 0 || result.status == 7;
    switch (result.status) {
    case 0: {
        // The arg calls belong to the literal and not to the whole sum, so a percent sign and
        // digit in the note's names is left alone.
        QString text = lead
            + QStringLiteral("Added %1 points from %2 files in %3 seconds.\nAverage speed "
                             "of %4 points per second.")
                           .arg(result.pointCount)
                           .arg(result.fileCount)
                           .arg(result.elapsedSeconds)
                           .arg(result.pointsPerSecond);
        if (!result.message.isEmpty())
            text += QStringLiteral("\n\n") + result.message;
        for (const QString &block : notImported)
            text += QStringLiteral("\n\n") + block;
        // Raw data was processed with a log, so its box can open that log; point files get the
        // same text in a plain box.
        if (setup.rawData) {
            text += QStringLiteral("\n\nPress Open to view the processing log in notepad.");
            m_views.offerLog(title, text, setup.procSettings.logFile);
        } else {
            m_context.inform(QMessageBox::Information, title, text);
        }
        // Either box above began with the note.
        noteShown = true;
        break;
    }
    // Two failures share this status. A new project that could not be made shows by no project
    // being open while an error text is there; the rest is the spatial index, where the hint about
    // writing rights stands in for a missing error text.
    case 1:
        // The rights are only a guess where the project knows what failed.
        if (setup.newProject && !project.isOpen() && !project.lastError().isEmpty())
            m_context.inform(QMessageBox::Critical, title,
                QStringLiteral("The project '%1' was not created: ").arg(setup.projectName)
                    + project.lastError());
        else
            m_context.inform(QMessageBox::Critical, title,
                project.lastError().isEmpty()
                    ? QStringLiteral(
                        "Writing the spatial index failed, please check folder writing rights")
                    : QStringLiteral("Writing the spatial index failed: ") + project.lastError());
        break;
    // An import without any files ends here without a box, and so does one with refused files,
    // which are named after the switch.
    case 2:
        // Files refused by their names have their own box.
        if (!setup.files.isEmpty() && result.refusedFiles.isEmpty())
            m_context.inform(QMessageBox::Warning, title,
                QStringLiteral("The file(s) you tried to add already exist in the project, so "
                               "remove these first, then re-add."));
        break;
    case 3:
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("Insufficient Free System Memory available for the import."));
        break;
    case 4:
        m_context.inform(QMessageBox::Critical, title, QStringLiteral("Cancelled by User."));
        break;
    // The unwritten files tell two cases apart: with none the import was not started for want of
    // disk space, with some their project files could not be written.
    case 5:
        m_context.inform(QMessageBox::Warning, title,
            result.unwrittenFiles.isEmpty()
                ? QStringLiteral("Not Enough Disk Space available. The import was not started.")
                : QStringLiteral("Nothing was imported: the project's files could not be "
                                 "written."));
        break;
    case 6:
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("Preprocessing point files failed completely."));
        break;
    // Points came in, but not from each file. The note is not part of this text, so noteShown
    // stays false and the note follows in its own box.
    case 7:
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("Added %1 points from %2 files.\n WARNING: Some point files could not "
                           "be processed by the preprocessor, please check your files.")
                    .arg(result.pointCount)
                    .arg(result.fileCount)
                + (notImported.isEmpty()
                        ? QString()
                        : QStringLiteral("\n\n") + notImported.join(QStringLiteral("\n\n"))));
        break;
    default:
        m_context.inform(QMessageBox::Critical, title,
            QStringLiteral("Raw Data Processing Failed, please check configuration."));
    }
    // With no project open the note is dropped, as its words about the name the project was
    // created under would not be true.
    if (!noteShown && project.isOpen())
        m_context.inform(QMessageBox::Information, title, note);
    // Files that gave nothing are named, never dropped silently.
    if (!namedInBox) {
        for (const QString &block : notImported)
            m_context.inform(QMessageBox::Warning, title, block);
    }
    // A new project that took nothing is gone again; its own failure to be made said so above.
    if (setup.newProject && !project.isOpen() && result.status != 1)
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("The project '%1' was not created: nothing could be imported into it.")
                .arg(setup.projectName));
    if (!result.rawWarnings.isEmpty())
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("Raw processing warnings:\n")
                + result.rawWarnings.join(QLatin1Char('\n')));
    if (!result.readErrors.isEmpty())
        m_context.inform(QMessageBox::Warning, title,
            QStringLiteral("Files that changed while they were read, imported only up to the "
                           "change:\n")
                + result.readErrors.join(QLatin1Char('\n')));
    // The grid the import brought up to date lacks what it could not read.
    m_context.informUnreadPointFiles(title, project.unreadPointFiles(mark));
    for (const QString &notice : project.takeNotices())
        m_context.inform(QMessageBox::Warning, title, notice);
    if (project.isOpen())
        m_views.showTitle(
            project.getProjectName() + QStringLiteral(" - ") + QCoreApplication::applicationName());
    // The branch goes by what was asked for and not by the outcome, so the attribute, the grid's
    // range and the inspection area are also set anew after a new project failed. Adding to a
    // project leaves these settings as the user has them.
    if (setup.newProject) {
        GlobalSettings::instance().setActiveAttribute(1);
        m_views.autoGridScale();
        GlobalSettings::instance().resetInspectionArea();
    } else {
        GlobalSettings::instance().notifyRefresh();
    }
    m_context.chartView()->refreshAll(setup.newProject);
    m_views.menusChanged();
}

// Shows the wizard and fills output when it is accepted. After a cancel it returns false, with
// output and the kept choices unchanged. The files already in output are the wizard's starting
// list, which is how dropped files get into it.
bool ProjectImportCommands::runAddFilesWizard(bool newProject, AddFilesSetup &output)
{
    ProjectManagement &project = m_context.project();
    QStringList known;
    // The names already in the project matter when adding to it; for a new project the list stays
    // empty.
    if (!newProject && project.isOpen())
        known = project.getFileNames(false);
    // Starts from the last accepted choices; the fields set below depend on the present project
    // and disk and replace what was kept.
    AddFilesSetup setup = m_choices;
    setup.files = output.files;
    setup.newProject = newProject;
    const QString documents = Tvl::AppUtil::madeDocumentsFolder(m_context.dialogParent());
    const QString parent = project.recentProjects().mostRecentParentFolder();
    // A remembered folder may have been removed or its drive unplugged since, so it is used if it
    // is still a folder, else the documents folder takes its place. The last folder below is
    // treated the same way.
    setup.parentFolder = !parent.isEmpty() && QFileInfo(parent).isDir() ? parent : documents;
    if (setup.lastFolder.isEmpty() || !QFileInfo(setup.lastFolder).isDir())
        setup.lastFolder = documents;
    // An open project's crs goes before the kept one, also when the wizard is for a new project.
    if (project.isOpen())
        setup.crs = project.getIndex().getProjectCrs();
    setup.projectName = newProject ? QStringLiteral("NewProject") : project.getProjectName();
    {
        QSettings settings;
        setup.procSettings.load(settings);
    }
    AddFilesWizard wizard(setup, project.selectedAreas(), known, m_context.dialogParent());
    wizard.setObjectName(QStringLiteral("AddFilesWizard"));
    if (!m_context.runDialog(wizard))
        return false;
    output = wizard.getSetup();
    // Without files there is no first file to take a folder from, and lastFolder stays as the
    // wizard returned it.
    if (!output.files.isEmpty())
        output.lastFolder = output.firstFileFolder();
    m_choices = output;
    // The files belong to this one import; output still carries them to the caller.
    m_choices.files.clear();
    QSettings settings;
    output.procSettings.save(settings);
    return true;
}

// True means that the wizard was accepted, not that a project was made: a failed import returns
// true as well.
bool ProjectImportCommands::newProject()
{
    AddFilesSetup setup;
    if (!runAddFilesWizard(true, setup))
        return false;
    runAddFiles(setup);
    const ProjectManagement &project = m_context.project();
    // The import sets the title when a project is open; this call also covers a new project that
    // failed, with "Untitled".
    m_views.showTitle((project.isOpen() ? project.getProjectName() : QStringLiteral("Untitled"))
        + QStringLiteral(" - ") + QCoreApplication::applicationName());
    return true;
}

void ProjectImportCommands::addFilesToProject()
{
    if (!m_context.project().isOpen()) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Adding Files"),
            QStringLiteral("There is no project open."));
        return;
    }
    AddFilesSetup setup;
    if (runAddFilesWizard(false, setup))
        runAddFiles(setup);
}

void ProjectImportCommands::autoImport()
{
    if (!m_context.project().isOpen()) {
        m_context.inform(QMessageBox::Warning, QStringLiteral("Auto Import"),
            QStringLiteral("There is no project open."));
        return;
    }
    const Tvl::Filter::FilterGroup *group = m_filterSetup.currentGroup();
    DiaAutoImport dialog(group ? group->description : QString(), m_context.dialogParent());
    dialog.setObjectName(QStringLiteral("DiaAutoImport"));
    dialog.setKnownFiles(m_context.project().getFileNames(true));
    // The lambda holds the dialog by reference. The dialog is also the connection's context, so
    // the connection cannot outlast it, and the files arrive while runDialog below is running.
    QObject::connect(&dialog, &DiaAutoImport::OnNewFiles, &dialog,
        [this, &dialog](const QStringList &files, bool filter) {
            if (const QStringList left = newAutoImportFiles(files, filter); !left.isEmpty())
                dialog.notAdded(left);
        });
    m_context.runDialog(dialog);
}

namespace {

// Auto Import's filter, which the session's end does not cancel halfway.
class BatchFiltering : public SopFiltering
{
public:
    using SopFiltering::SopFiltering;
    bool isCancellable() const override { return false; }
};

} // namespace

// Adds one batch found by Auto Import and returns the files that did not come in and may succeed
// later; an empty list means there is nothing to hand back. When asked to, it then runs the
// current filter group over the files just added.
QStringList ProjectImportCommands::newAutoImportFiles(const QStringList &files, bool filter)
{
    ProjectManagement &project = m_context.project();
    // Files added without the filter they were found for would count as done.
    if (filter && m_filterSetup.currentGroup() && (!project.isOpen() || m_runner.isRunning())) {
        // The whole batch goes back before anything is imported, so no file is in the project
        // without its filter.
        qWarning() << "Auto Import: not added while the filter cannot run:" << files;
        return files;
    }
    AddFilesSetup setup;
    setup.files = files;
    // This setup is built from scratch and not from the wizard's choices, of which it takes
    // lastFolder alone.
    setup.newProject = false;
    setup.includeRejected = true;
    setup.projectName = project.getProjectName();
    setup.lastFolder = m_choices.lastFolder;
    setup.crs = project.getIndex().getProjectCrs();
    Tvl::Util::IProgress *progress = m_context.beginProgress(
        QStringLiteral("Adding Point Files To Project '") + setup.projectName
            + QStringLiteral("' "),
        false);
    const AddFilesResult result = project.addFiles(setup, progress);
    m_context.endProgress();
    // Not imported, each told to the dialog: the whole batch when the import failed (its
    // project, its disk), else the files whose project files could not be written. Files
    // known, unreadable or without points would fail the same way again.
    QStringList left;
    // Statuses 0, 2 and 7 are judged file by file below; any other hands back the whole batch.
    const bool failed = result.status != 0 && result.status != 2 && result.status != 7;
    for (const QString &file : files) {
        // The lines of unwrittenFiles are matched by their beginning: the path with the platform's
        // separators, a colon and a space. The colon counts, as without it "run1.pt" would also
        // match the line of "run1.pts".
        const QString shown = QDir::toNativeSeparators(file) + QStringLiteral(": ");
        if (failed
            || std::any_of(result.unwrittenFiles.cbegin(), result.unwrittenFiles.cend(),
                [&shown](const QString &line) { return line.startsWith(shown); }))
            left << file;
    }
    const Tvl::Filter::FilterGroup *group = m_filterSetup.currentGroup();
    // A batch from which no file came in has nothing to filter, so the group is not run.
    if (filter && result.fileCount > 0 && group) {
        // The filtering works on its own copy, apart from the group the setup widget holds.
        const Tvl::Filter::FilterGroup copy(*group);
        // The ids of the new files limit the filtering to them, so files that were in the project
        // before are left out. The set is passed by address and has to exist until the run
        // returns.
        const std::set<int> added(result.newFileIds.begin(), result.newFileIds.end());
        BatchFiltering filtering(copy, nullptr, &added);
        // A run function given at construction takes the runner's place; without one the shared
        // runner is used.
        if (m_batchRun)
            m_batchRun(filtering);
        else
            m_runner.run(filtering);
    }
    GlobalSettings::instance().notifyRefresh();
    return left;
}

void ProjectImportCommands::saveProject()
{
    ProjectManagement &project = m_context.project();
    if (project.isOpen()) {
        // Stands before the wait cursor is set, so that a question put to the user does not appear
        // under it.
        askToSaveTogether(m_context, QStringLiteral("Save Project"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool saved = project.saveProject();
        // Restored before any result box opens, since an override cursor applies to the whole
        // application, message boxes included.
        QApplication::restoreOverrideCursor();
        // Taken after a successful save; a failed one leaves the merge note with the project, as
        // its box reports just the error.
        const QString merged = saved ? project.takeMergeNote() : QString();
        if (saved && !merged.isEmpty())
            m_context.inform(QMessageBox::Information, QStringLiteral("Save Project"),
                QStringLiteral("Project Files were saved to disk.\n\n") + merged);
        else if (saved)
            m_context.inform(QMessageBox::Information, QString(),
                QStringLiteral("Project Files were saved to disk."));
        else
            m_context.inform(QMessageBox::Critical, QStringLiteral("Save Project"),
                QStringLiteral("The project could not be saved: ") + project.lastError());
    }
    // Reached with no project open and after a failed save too, as the window's settings do not
    // depend on the project.
    m_views.saveSettings();
}

// Closes the project at the end of the session without asking anything. A failed close goes to the
// debug output, and the settings are saved in either case.
void ProjectImportCommands::forcedClose()
{
    ProjectManagement &project = m_context.project();
    if (project.isOpen()) {
        // Read while the project is still open. The next wizard starts from it when no project is
        // open then.
        m_choices.crs = project.getIndex().getProjectCrs();
        // The log entry, the held edits and the project's own files are dealt with before
        // closeProject, as all three are reached through the open project.
        project.historyLog().logGeneric(
            QStringLiteral("Project is forced to close by Operating System!!"));
        // No box: the session is ending and nobody may be there to answer it. Held edits the
        // close drops are told at the next start.
        noteEditsDroppedAtSessionEnd(stillHeldEdits(project));
        keepOwnFilesAtSessionEnd(project);
        if (!project.closeProject())
            qWarning() << "The project could not be saved:" << project.lastError();
    }
    m_views.saveSettings();
}

void ProjectImportCommands::droppedFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    AddFilesSetup setup;
    setup.files = files;
    // The list is tested a second time because the user can empty it in the wizard.
    if (runAddFilesWizard(false, setup) && !setup.files.isEmpty())
        runAddFiles(setup);
}

void ProjectImportCommands::dragEntered(QDragEnterEvent &event)
{
    // Cleared before the checks, so that a refused drag cannot leave the files of an earlier one
    // for dropped() to import.
    m_pendingDrops.clear();
    // Files added under the preview would be filtered by a group the user is only trying.
    if (Tvl::AppUtil::isProgressActive() || !m_context.project().isOpen()
        || QApplication::activeModalWidget() || m_context.project().isFilterPreviewActive()) {
        event.ignore();
        return;
    }
    // The files are read on entering and kept, because dropped() works from this list and not from
    // its own event.
    m_pendingDrops = Tvl::Util::droppedLocalFiles(&event);
    if (m_pendingDrops.isEmpty())
        event.ignore();
    else
        event.acceptProposedAction();
}

// An empty list means that the drag was refused or its files were already handed over, and the
// drop is then left unanswered.
void ProjectImportCommands::dropped(QDropEvent &event)
{
    if (m_pendingDrops.isEmpty())
        return;
    event.acceptProposedAction();
    // The wizard opens from a timer once the drop has been answered, as a modal dialog inside the
    // handler would keep the program the files come from waiting. The exchange empties the list
    // while passing it on, so the same files are not offered twice. The dialog parent is the
    // timer's context, so nothing is run if it is destroyed first.
    QTimer::singleShot(1, m_context.dialogParent(),
        [this] { droppedFiles(std::exchange(m_pendingDrops, {})); });
}

void ProjectImportCommands::saveProjectEdits()
{
    ProjectManagement &project = m_context.project();
    if (!project.isOpen())
        return;
    const int disabled = project.getDisabledFileCount();
    // Stays true when no file is disabled, where the question would make no difference.
    bool includeDisabled = true;
    if (disabled > 0)
        includeDisabled = m_context.askQuestion(QStringLiteral("Sweldra"),
            QStringLiteral("The project contains %1 disabled file(s).\nExport edits for the "
                           "disabled file(s) too?")
                .arg(disabled));
    // Goes to the edit states folder, the same one in which restoreEdits opens its file dialog.
    SopSaveEdits save(project.getEditStatesFolder(), includeDisabled);
    m_runner.run(save);
}

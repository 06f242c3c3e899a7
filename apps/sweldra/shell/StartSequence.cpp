#include "shell/StartSequence.h"

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"
#include "project/RecentProjectList.h"
#include "project/widgets/DiaRecentProjects.h"
#include "shell/StartAction.h"
#include "shell/commands/HeldEditsClose.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/IProjectImportViews.h"
#include "shell/commands/ProjectImportCommands.h"
#include "util/widgets/SettingsSave.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

StartSequence::StartSequence(ICommandContext &context, ProjectImportCommands &import,
    IProjectImportViews &views, std::function<bool(const QString &)> loadProject)
    : m_context(context)
    , m_import(import)
    , m_views(views)
    , m_loadProject(std::move(loadProject))
{ }

void StartSequence::decide(const QStringList &arguments, QObject *receiver, int delayMs)
{
    m_arguments = arguments;
    const StartAction first = startActionFor(arguments);
    QTimer::singleShot(delayMs, receiver, [this, first] {
        tellEditsDroppedAtSessionEnd(m_context);
        switch (first) {
        case StartAction::BatchScript:
            executeBatchScript();
            break;
        case StartAction::OpenProject:
            openProjectFromCommandLine();
            break;
        case StartAction::RecentProjects:
            recentProjectsAtStartup();
            break;
        }
    });
}

void StartSequence::executeBatchScript()
{
    m_import.executeBatchScript(m_arguments.value(1));
}

void StartSequence::openProjectFromCommandLine()
{
    m_views.noteCommand(QStringLiteral("OpenProjectFromCommandLine"));
    if (m_arguments.size() > 1)
        m_loadProject(m_arguments.at(1));
    m_views.enableWindow();
}

void StartSequence::recentProjectsAtStartup()
{
    m_views.noteCommand(QStringLiteral("OnOpenRecentFileDialogOnStartup"));
    m_views.enableWindow();
    showRecentProjects(true);
}

void StartSequence::recentProjects()
{
    m_views.noteCommand(QStringLiteral("OnOpenRecentFileDialog"));
    showRecentProjects(false);
}

void StartSequence::showRecentProjects(bool atStartup)
{
    ProjectManagement &project = m_context.project();
    RecentProjectList &recent = project.recentProjects();
    recent.refresh();
    DiaRecentProjects dialog(recent, atStartup,
        project.isOpen() ? project.getIndexFilePath() : QString(), m_context.dialogParent());
    dialog.setQuestion([this](QWidget *, const QString &text) {
        return m_context.askQuestion(QStringLiteral("Sweldra"), text);
    });
    // New... fills the new project's setup through the add-files wizard; the run follows below.
    dialog.setNewProjectRunner(
        [this](AddFilesSetup &setup) { return m_import.runAddFilesWizard(true, setup); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The user may have removed entries, whatever the outcome.
    recent = dialog.list();
    if (accepted) {
        AddFilesSetup setup = dialog.newProjectSetup();
        if (!setup.projectName.isEmpty() && !setup.parentFolder.isEmpty())
            m_import.runAddFiles(setup);
        else
            m_loadProject(dialog.chosenProjectPath());
    }
    if (accepted || !atStartup)
        return;
    QSettings settings;
    recent.save(settings);
    Tvl::AppUtil::saveSettingsOrTell(settings, m_context.prompt());
    QCoreApplication::quit();
}

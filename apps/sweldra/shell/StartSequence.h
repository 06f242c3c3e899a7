#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ICommandContext;
class IProjectImportViews;
class ProjectImportCommands;
class QObject;

// The program's first action from its command line (a batch script run, a project opened or
// the recent projects offered), and the recent-projects dialog, at start and from the menu.
class StartSequence
{
public:
    // loadProject opens a project by its index file; false when none is left open.
    StartSequence(ICommandContext &context, ProjectImportCommands &import,
        IProjectImportViews &views, std::function<bool(const QString &)> loadProject);

    // The first action for arguments (the program first), run delayMs after the event loop
    // runs, while receiver lives.
    void decide(const QStringList &arguments, QObject *receiver, int delayMs);
    void executeBatchScript();
    void openProjectFromCommandLine();
    // The window takes input, then the recent projects are offered; a cancel ends the program.
    void recentProjectsAtStartup();
    void recentProjects();
    void showRecentProjects(bool atStartup);

private:
    ICommandContext &m_context;
    ProjectImportCommands &m_import;
    IProjectImportViews &m_views;
    std::function<bool(const QString &)> m_loadProject;
    QStringList m_arguments;
};

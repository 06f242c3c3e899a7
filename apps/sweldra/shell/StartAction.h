#pragma once

#include <QStringList>

// The first action of the program, from its command line: only the first argument counts, and
// only when it names an existing file.
enum class StartAction
{
    BatchScript,
    OpenProject,
    RecentProjects
};

// arguments as QCoreApplication::arguments() gives them, the program first.
StartAction startActionFor(const QStringList &arguments);

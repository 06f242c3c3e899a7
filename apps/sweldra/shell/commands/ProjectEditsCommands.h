#pragma once

#include <QString>

#include <functional>

class ICommandContext;
class SpatialOperationRunner;

// The project's edits restored from an edit state file, and written back to the points files
// (or copies of them) of the systems chosen.
class ProjectEditsCommands
{
public:
    // editsFolder: the folder of the last export, kept by the window; sliceChanged: called
    // after a restore, for the slice view.
    ProjectEditsCommands(ICommandContext &context, SpatialOperationRunner &runner,
        QString &editsFolder, std::function<void()> sliceChanged);
    ~ProjectEditsCommands();

    void restoreEdits();
    void exportEdits();

private:
    ICommandContext &m_context;
    SpatialOperationRunner &m_runner;
    QString &m_editsFolder;
    std::function<void()> m_sliceChanged;
};

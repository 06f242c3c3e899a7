#pragma once

#include <QString>

struct ProjectFile;

// What Corvane hands to Sweldra: a one-line automation script that makes Sweldra create a
// project from the exported result files, and the newest Sweldra program near Corvane's own.
class SweldraHandOff
{
public:
    enum eStart
    {
        Started = 0,
        ScriptNotWritten,
        ProgramNotFound,
        StartFailed
    };

    // The "#CreateProject" line for the project's exported result files, without line end.
    static QString scriptLine(const ProjectFile &project);
    // The script beside the application-local data folder; Sweldra gets the same path.
    static QString scriptPath();
    // The line with CR LF, replacing the file; false when it cannot be written.
    static bool writeScript(const QString &path, const QString &line);
    // The most recently modified Sweldra program anywhere below the folder above the
    // program folder; empty when there is none.
    static QString findProgram(const QString &programFolder);
    // Writes the script and starts Sweldra on it, detached, with the script path as its only
    // argument.
    static eStart start(const ProjectFile &project, const QString &programFolder);
};

#pragma once

#include "plugin/BatchScriptLine.h"

#include <QStringList>

#include <vector>

struct AddFilesSetup;

// An automation script: Sweldra started with it runs its lines instead of the start dialog.
class BatchScript : public std::vector<BatchScriptLine>
{
public:
    // False when the file cannot be read (the script is then empty).
    bool load(const QString &path);
    bool save(const QString &path) const;
    // Lines with parameters are kept, a header line put in front of the first.
    void parseLines(const QStringList &lines);
    bool addLine(const QString &text);
    void addHeader();

    // What a "#CreateProject" line asks for: a new project named "Name" in "ParentFolder" with
    // its grid cell size (0 or none: 1 m) and the files of "ImportFolder" matching "Filter"
    // ("*.*" when empty), in listing order. False, setup untouched, for another command, a
    // parent folder that does not exist or an empty name. The files of the folder that cannot
    // be taken by their names are named in unreadable, for the run's box.
    static bool createProjectSetup(
        const BatchScriptLine &line, AddFilesSetup &setup, QString *unreadable = nullptr);
};

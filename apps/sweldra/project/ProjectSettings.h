#pragma once

#include <QString>

// "ProjectSettings.ini" of a project folder: where the raw files are and which planned lines
// the views use.
struct ProjectSettings
{
    static constexpr int version = 2;

    void reset() { *this = ProjectSettings(); }
    // The version read; 0 with the defaults for a missing file or key. For a file that holds
    // settings it could not read (a broken line, a version or number that is not a whole
    // number), damage says which and what; what could be read is taken all the same.
    int load(const QString &path, QString *damage = nullptr);
    // False with the reason when the file could not be written (it is then as it was).
    bool save(const QString &path, QString *error = nullptr) const;

    // 1 in the project folder, 2 in the user's folder (0 from files that lack the key: the
    // project folder as well).
    qint32 rawFileLocation = 1;
    QString rawFileUserFolder;
    // 0 none; 1 a line of the project's list; 2 a line of the external list.
    qint32 plannedLineMode = 0;
    QString plannedLineFile;
    qint32 plannedLineSelectedId = 0;
};

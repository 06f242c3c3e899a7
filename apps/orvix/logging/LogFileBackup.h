#pragma once

#include <QString>

#include <functional>

// Moves an existing pair of recorded files aside before a new recording takes their name:
// "<base>.bak.tvlraw", then "<base>.bak(1).tvlraw" up to "<base>.bak(99).tvlraw", and the
// result file with the same backup name. The first name free for both files is taken, so
// the pair stays together.
class LogFileBackup
{
public:
    static constexpr int maxNumberedBackups = 99;

    // True when nothing is in the way any more: neither file existed, or both were moved.
    // False, with the reason in error, when no backup name is free or a move failed; files
    // are then left where they were (a moved raw file is moved back). movedTo, when given, gets
    // the raw file's backup name, or is emptied when no raw file was moved.
    static bool moveAside(
        const QString &rawPath, QString *error = nullptr, QString *movedTo = nullptr);
    // The same with another way of renaming (QFile::rename by default, which never
    // replaces an existing file).
    using RenameFunction = std::function<bool(const QString &from, const QString &to)>;
    static bool moveAside(const QString &rawPath, QString *error, const RenameFunction &rename,
        QString *movedTo = nullptr);
    // Candidate n: 0 gives ".bak", 1 to 99 give ".bak(n)"; extension without a dot.
    static QString backupName(const QString &rawPath, int n, const QString &extension);
};

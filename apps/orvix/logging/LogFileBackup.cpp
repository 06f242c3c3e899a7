/*
 * Looks for the first backup number whose raw and result names are both unused, then renames
 * whichever of the two files exist. The shorter moveAside() hands the longer one a QFile rename
 * that keeps its first error text; the longer one does the checks, the search and the undo. No
 * file is touched before a free number is found.
 */
#include "logging/LogFileBackup.h"

#include "logging/LogSession.h"

#include <QFile>
#include <QFileInfo>

// For "/d/a.b.tvlraw", n = 2 and "tvlres" this gives "/d/a.b.bak(2).tvlres": only the last
// extension is dropped.
QString LogFileBackup::backupName(const QString &rawPath, int n, const QString &extension)
{
    const QFileInfo info(rawPath);
    const QString suffix = n == 0 ? QStringLiteral(".bak") : QStringLiteral(".bak(%1)").arg(n);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + suffix + QLatin1Char('.')
        + extension;
}

bool LogFileBackup::moveAside(const QString &rawPath, QString *error, QString *movedTo)
{
    // The first rename that failed says why, a read-only medium for one.
    QString reason;
    const bool moved = moveAside(
        rawPath, error,
        [&reason](const QString &from, const QString &to) {
            QFile file(from);
            const bool renamed = file.rename(to);
            if (!renamed && reason.isEmpty())
                reason = file.errorString();
            return renamed;
        },
        movedTo);
    // When all names were in use no rename ran, so the reason is empty and the message stays as it
    // is.
    if (!moved && error != nullptr && !reason.isEmpty())
        *error += QLatin1Char(' ') + reason + QLatin1Char('.');
    return moved;
}

bool LogFileBackup::moveAside(
    const QString &rawPath, QString *error, const RenameFunction &rename, QString *movedTo)
{
    if (movedTo != nullptr)
        movedTo->clear();
    const QString resultPath = LogSession::resultPathFor(rawPath);
    const bool rawExists = QFileInfo::exists(rawPath);
    const bool resultExists = QFileInfo::exists(resultPath);
    if (!rawExists && !resultExists)
        return true;

    const auto fail = [error](const QString &text) {
        if (error != nullptr)
            *error = text;
        return false;
    };

    for (int n = 0; n <= maxNumberedBackups; ++n) {
        const QString rawBackup = backupName(rawPath, n, QStringLiteral("tvlraw"));
        const QString resultBackup = backupName(rawPath, n, QStringLiteral("tvlres"));
        // One taken name rules out the number for both files: with only "a.bak.tvlres" present,
        // the pair goes to "a.bak(1)".
        if (QFileInfo::exists(rawBackup) || QFileInfo::exists(resultBackup))
            continue;
        if (rawExists && !rename(rawPath, rawBackup))
            return fail(QStringLiteral("The file \"%1\" cannot be moved to \"%2\".")
                            .arg(rawPath, rawBackup));
        if (resultExists && !rename(resultPath, resultBackup)) {
            // A result file that stood alone has no raw file to bring back.
            if (rawExists)
                rename(rawBackup, rawPath);
            return fail(QStringLiteral("The file \"%1\" cannot be moved to \"%2\".")
                            .arg(resultPath, resultBackup));
        }
        if (rawExists && movedTo != nullptr)
            *movedTo = rawBackup;
        return true;
    }
    return fail(QStringLiteral("All backup names of \"%1\" are in use; remove old backups first.")
                    .arg(rawPath));
}

#include "editing/operations/UnwrittenRecordsMessage.h"

#include <QCoreApplication>
#include <QDir>

QString unwrittenRecordsMessage(
    qint64 unwritten, const QStringList &changedFiles, const QStringList &movedFiles)
{
    QString text = QCoreApplication::translate("SpatialOperation",
        "%1 ping record(s) could not be written to their point files; those pings keep their "
        "previous state.")
                       .arg(unwritten);
    for (const QString &path : changedFiles)
        text += QLatin1Char('\n')
            + QCoreApplication::translate("SpatialOperation",
                "%1 was replaced or removed by another program since the project opened it; "
                "nothing is written into the file now at that place.")
                  .arg(QDir::toNativeSeparators(path));
    for (const QString &path : movedFiles)
        text += QLatin1Char('\n')
            + QCoreApplication::translate("SpatialOperation",
                "%1: the soundings some of the edits were made on are no longer at their place "
                "in the file, which was imported again; those edits are dropped.")
                  .arg(QDir::toNativeSeparators(path));
    return text;
}

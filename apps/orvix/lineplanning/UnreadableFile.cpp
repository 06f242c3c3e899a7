#include "lineplanning/UnreadableFile.h"

#include "util/FilePaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

namespace UnreadableFile {

QString setAside(const QString &path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString aside
        = Tvl::Util::uniqueFileName(path + QStringLiteral(".unreadable-") + stamp, QStringLiteral("_"));
    return QFile::rename(path, aside) ? aside : QString();
}

void explain(QString *error, const QString &path, const QString &asidePath)
{
    if (!error)
        return;
    if (!error->isEmpty())
        *error += error->endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
    *error += asidePath.isEmpty()
        ? QCoreApplication::translate("UnreadableFile", "%1 is left as it is.").arg(path)
        : QCoreApplication::translate(
            "UnreadableFile", "It is kept as %1; a new %2 holds what is added from now on.")
              .arg(asidePath, path);
}

} // namespace UnreadableFile

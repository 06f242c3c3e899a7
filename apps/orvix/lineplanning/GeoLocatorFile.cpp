#include "lineplanning/GeoLocatorFile.h"

#include "util/FilePaths.h"

#include <QFile>

namespace GeoLocatorFile {

namespace {

const QString fileName = QStringLiteral("GeoLocators.csv");

} // namespace

QString inFolder(const QString &projectFolder)
{
    // Joined to nothing the name would land at the root of the file system.
    if (projectFolder.isEmpty())
        return QString();
    return Tvl::Util::joinPath(projectFolder, fileName);
}

QString takeOver(const QString &projectFolder, const QString &stored)
{
    const QString misplaced = projectFolder + fileName;
    // The name joined to an empty folder, as earlier versions stored it, is the root of the
    // file system: no file of the user's.
    const bool rooted = projectFolder.isEmpty()
        && Tvl::Util::samePath(stored, Tvl::Util::joinPath(QString(), fileName));
    if (!stored.isEmpty() && !rooted && !Tvl::Util::samePath(stored, misplaced))
        return stored;
    const QString file = inFolder(projectFolder);
    if (file.isEmpty())
        return file;
    if (Tvl::Util::samePath(misplaced, file) || !QFile::exists(misplaced) || QFile::exists(file))
        return file;
    // Marks that cannot be moved are still better read where they are than lost.
    return QFile::rename(misplaced, file) ? file : misplaced;
}

} // namespace GeoLocatorFile

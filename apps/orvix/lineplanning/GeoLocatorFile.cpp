#include "lineplanning/GeoLocatorFile.h"

#include "util/FilePaths.h"

#include <QFile>

namespace GeoLocatorFile {

namespace {

const QString fileName = QStringLiteral("GeoLocators.csv");

} // namespace

QString inFolder(const QString &projectFolder)
{
    return Tvl::Util::joinPath(projectFolder, fileName);
}

QString takeOver(const QString &projectFolder, const QString &stored)
{
    const QString misplaced = projectFolder + fileName;
    if (!stored.isEmpty() && !Tvl::Util::samePath(stored, misplaced))
        return stored;
    const QString file = inFolder(projectFolder);
    if (Tvl::Util::samePath(misplaced, file) || !QFile::exists(misplaced) || QFile::exists(file))
        return file;
    // Marks that cannot be moved are still better read where they are than lost.
    return QFile::rename(misplaced, file) ? file : misplaced;
}

} // namespace GeoLocatorFile

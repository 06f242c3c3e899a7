/*
 * Judges a list of chosen files by their path text and derives from a source path the point file
 * it will have in a project folder.
 */
#include "project/AddFilesSetup.h"

#include <QFileInfo>

bool AddFilesSetup::hasOwnFormatFiles() const
{
    for (const QString &path : files) {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix.contains(QLatin1String("tvlraw")) || suffix.contains(QLatin1String("tvlres")))
            return true;
    }
    return false;
}

QString AddFilesSetup::firstFileFolder() const
{
    if (files.isEmpty())
        return QString();
    return QFileInfo(files.first()).absolutePath();
}

void AddFilesSetup::resetPointImportOptions()
{
    noHeightTransformation = false;
    useGpsHeights = true;
    heightScaleFactor = 1.0;
    asciiFormatName.clear();
    overruleDateMode = 0;
}

QString AddFilesSetup::storedName(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    // With either of the two suffixes, line.01.tvlraw gives line.01, so a raw file and its result
    // file lead to the same line.01.tvlres, while line.xyz keeps its suffix and leads to
    // line.xyz.tvlres.
    if (suffix == QLatin1String("tvlres") || suffix == QLatin1String("tvlraw"))
        return info.completeBaseName();
    return info.fileName();
}

QString AddFilesSetup::pointFilePath(const QString &projectFolder, const QString &path)
{
    return projectFolder + QLatin1Char('/') + storedName(path) + QStringLiteral(".tvlres");
}

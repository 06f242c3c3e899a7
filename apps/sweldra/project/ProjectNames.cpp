#include "project/ProjectNames.h"

#include "util/FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ProjectNames {

namespace {

// Windows limits a path to 260 characters; the project folder needs room for its files.
constexpr int maxPathLength = 259;

QString tr(const char *text)
{
    return QCoreApplication::translate("PageSelectFolder", text);
}

QString illegalNameText(const QString &illegal)
{
    return tr("The project name contains characters that would make the file name illegal for "
              "windows, please fix it.")
        + QLatin1Char('\n') + tr("Illegal are: ") + illegal;
}

// The entries of the folder whose names are the name in any case: a disk that ignores case
// (exFAT, NTFS, a share) takes each of them for it.
QStringList spelledLike(const QString &folder, const QString &name)
{
    QStringList found;
    if (name.isEmpty())
        return found;
    const QStringList entries
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            found << entry;
    }
    return found;
}

} // namespace

QString nameFault(const QString &name)
{
    if (name.isEmpty())
        return tr("The project name is empty or invalid.");
    // No separators, no way out of the parent; letters of any script are a name's own.
    const QString forbidden = Tvl::Util::forbiddenFileNameChars(name);
    if (!forbidden.isEmpty()) {
        QStringList quoted;
        for (const QChar c : forbidden)
            quoted << QLatin1Char('\'') + c + QLatin1Char('\'');
        return illegalNameText(quoted.join(QLatin1Char(' ')));
    }
    if (name.contains(QLatin1String("..")))
        return illegalNameText(QStringLiteral("'..'"));
    return QString();
}

QString folderFault(const QString &parentFolder, const QString &name)
{
    const QString parent = QFileInfo(parentFolder).absoluteFilePath();
    if (parentFolder.isEmpty() || !QFileInfo(parent).isDir())
        return tr("Parent folder '") + parent + tr("' does not exist.");
    if (!Tvl::Util::hasFileWriteAccess(parent))
        return tr("Parent folder '") + parent
            + tr("' has no write access.\nPlease select another parent folder.");
    if (name.size() + parent.size() >= maxPathLength)
        return tr("The proposed folder name is too long, currently limited to  260 characters, "
                  "please choose another parent folder or project name.");
    return QString();
}

bool projectExists(const QString &parentFolder, const QString &name)
{
    // The index is named as Index::indexFilePath names it: a dot in the name is no suffix.
    const QString indexName = name + QStringLiteral(".index");
    for (const QString &folder : spelledLike(parentFolder, name)) {
        if (!spelledLike(Tvl::Util::joinPath(parentFolder, folder), indexName).isEmpty())
            return true;
    }
    return false;
}

QString freeName(const QString &parentFolder, const QString &name)
{
    if (!QFileInfo(parentFolder).isDir())
        return name;
    if (spelledLike(parentFolder, name).isEmpty())
        return name;
    QString base = name;
    while (!base.isEmpty() && base.back().isDigit())
        base.chop(1);
    for (quint64 i = 1;; ++i) {
        const QString candidate = base + QString::number(i);
        if (spelledLike(parentFolder, candidate).isEmpty())
            return candidate;
    }
}

} // namespace ProjectNames

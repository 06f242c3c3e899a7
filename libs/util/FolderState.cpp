#include "util/FolderState.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tvl::Util {

FolderState::FolderState()
    : nameFilters({ QStringLiteral("*.*") })
{ }

FolderState::FolderState(
    const QString &folder, const QStringList &nameFilters, QStringList *knownNames)
    : folder(folder)
    , nameFilters(nameFilters)
    , knownNames(knownNames)
{ }

QStringList FolderState::entryList() const
{
    QDir::Filters filters = QDir::Files;
    if (writableOnly)
        filters |= QDir::Writable;
    return QDir(folder).entryList(nameFilters, filters, QDir::Unsorted);
}

bool FolderState::isNew(const QString &name) const
{
    return !knownNames || !knownNames->contains(name, Qt::CaseInsensitive);
}

bool FolderState::isUsable(const QString &name) const
{
    const QString path = joinPath(folder, name);
    const QFileInfo info(path);
    if (!info.exists() || info.isHidden())
        return false;
    if (!writableOnly)
        return true;
    return info.isWritable() && isFileWritable(path);
}

QStringList FolderState::files(bool fullPaths, bool remember)
{
    QStringList result;
    for (const QString &name : entryList()) {
        if (!isNew(name) || !isUsable(name))
            continue;
        result.append(fullPaths ? joinPath(folder, name) : name);
        if (remember && knownNames)
            knownNames->append(name);
    }
    return result;
}

} // namespace Tvl::Util

/*
 * Looks for a file by name, first in a sorted set of known folders, then, if allowed, in the
 * folders below the root. The root is itself a known folder, since the walk yields only what lies
 * beneath it. Paths are kept with forward slashes throughout, so they can be compared as text.
 */
#include "shell/FileLocator.h"

#include "util/FilePaths.h"
#include "util/IProgress.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

QString candidate(const QString &folder, const QString &name)
{
    return QDir::fromNativeSeparators(Tvl::Util::joinPath(folder, name));
}

} // namespace

FileLocator::FileLocator(const QString &rootFolder, bool searchSubfolders)
    : m_searchSubfolders(searchSubfolders)
    , m_root(QDir::fromNativeSeparators(rootFolder))
{
    addFolder(rootFolder);
}

void FileLocator::addFolder(const QString &folder)
{
    // Converting first makes two spellings of a Windows path, with either slash, one entry. The
    // set is sorted, so find() tries folders in path order and not in the order they were added.
    m_folders.insert(QDir::fromNativeSeparators(folder));
}

void FileLocator::addFolderOfFile(const QString &filePath)
{
    addFolder(QFileInfo(filePath).absolutePath());
}

QString FileLocator::find(const QString &name, Tvl::Util::IProgress *progress) const
{
    for (const QString &folder : m_folders) {
        const QString path = candidate(folder, name);
        if (QFileInfo::exists(path))
            return path;
    }
    if (!m_searchSubfolders)
        return QString();
    // Links to folders are not followed: one pointing back up would send the walk round the
    // same folders for ever.
    QDirIterator folders(m_root,
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden,
        QDirIterator::Subdirectories);
    int tried = 0;
    while (folders.hasNext()) {
        const QString path = candidate(folders.next(), name);
        if (QFileInfo::exists(path))
            return path;
        // Counts the folders searched without a hit. A cancel is looked at only after the folder
        // was tried, and gives the same empty result as a file not found.
        ++tried;
        if (progress) {
            progress->setText(
                QStringLiteral("Scanning subfolders, %1 done. Please Wait...").arg(tried));
            if (progress->isCancelled())
                return QString();
        }
    }
    return QString();
}

QStringList FileLocator::unreachable(const QString &name) const
{
    if (!m_searchSubfolders)
        return {};
    // The walk's own rules: hidden folders entered, links to folders not followed.
    if (!m_unreachableBelow)
        m_unreachableBelow = Tvl::Util::unreadableFileNamesBelow(m_root, { QStringLiteral("*") }, true);
    QStringList found;
    for (const QString &path : *m_unreachableBelow) {
        // The slash makes the whole file name match: "a/line1.xyz" fits "line1.xyz", but
        // "a/oldline1.xyz" does not.
        if (path.endsWith(QLatin1Char('/') + name))
            found << path;
    }
    return found;
}

#include "project/ProjectNames.h"

#include "util/FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cerrno>
#include <cstdlib>

#include <unistd.h>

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

// The names of the folder's entries, case folded: a disk that ignores case (exFAT, NTFS, a
// share) takes every spelling of one for it. Empty when the folder cannot be listed.
QSet<QString> foldedEntries(const QString &folder)
{
    QSet<QString> found;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        found.insert(entry.toCaseFolded());
    return found;
}

// The entries of the folder whose names are the name in any case.
QStringList spelledLike(const QString &folder, const QString &name)
{
    QStringList found;
    const QString folded = name.toCaseFolded();
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.toCaseFolded() == folded)
            found << entry;
    }
    return found;
}

// Something of the name is in the folder: seen in its listing in any case, or found by its
// path where the folder can be entered but not listed.
bool isTaken(const QString &folder, const QSet<QString> &entries, const QString &name)
{
    if (entries.contains(name.toCaseFolded()))
        return true;
    const QFileInfo info(Tvl::Util::joinPath(folder, name));
    return info.exists() || info.isSymLink();
}

bool onlyDots(const QString &name)
{
    return name.count(QLatin1Char('.')) == name.size();
}

// The disk takes the name for a folder: something of the name is there, or a folder of it can
// be made (and is removed again at once).
bool diskTakes(const QString &parentFolder, const QString &name)
{
    if (!pathFault(name).isEmpty())
        return false;
    const QString path = Tvl::Util::joinPath(parentFolder, name);
    if (QFileInfo::exists(path))
        return true;
    QDir parent(parentFolder);
    return parent.mkdir(name) && parent.rmdir(name);
}

} // namespace

QString pathFault(const QString &name)
{
    if (name.trimmed().isEmpty())
        return tr("The project name is empty or invalid.");
    // The suite's paths take either slash as a separator.
    QStringList separators;
    for (const QChar c : { QLatin1Char('/'), QLatin1Char('\\') })
        if (name.contains(c))
            separators << QLatin1Char('\'') + c + QLatin1Char('\'');
    if (!separators.isEmpty())
        return illegalNameText(separators.join(QLatin1Char(' ')));
    // "." is the parent itself, ".." the folder above it.
    if (onlyDots(name))
        return illegalNameText(QLatin1Char('\'') + name + QLatin1Char('\''));
    return QString();
}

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
    if (const QString fault = pathFault(name); !fault.isEmpty())
        return fault;
    if (name.contains(QLatin1String("..")))
        return illegalNameText(QStringLiteral("'..'"));
    return QString();
}

QString cleanedName(const QString &name)
{
    QString clean = name.trimmed();
    for (const QChar c : Tvl::Util::forbiddenFileNameChars(clean))
        clean.remove(c);
    return clean.trimmed();
}

QString diskName(const QString &parentFolder, const QString &name)
{
    if (diskTakes(parentFolder, name))
        return name;
    const QString clean = cleanedName(name);
    return clean != name && diskTakes(parentFolder, clean) ? clean : name;
}

QString lengthFault(const QString &folder, const QString &name)
{
    // Tried on the disk itself: its limit may count bytes (ext4) or letters (exFAT, NTFS).
    QByteArray probe
        = QFile::encodeName(Tvl::Util::joinPath(folder, name + QStringLiteral(".index.XXXXXX")));
    const int handle = ::mkstemp(probe.data());
    if (handle >= 0) {
        ::close(handle);
        ::unlink(probe.constData());
        return QString();
    }
    if (errno != ENAMETOOLONG)
        return QString();
    return tr("The project name '%1' is too long for the disk of '%2': the project's longest "
              "file name, the name and 13 characters (as in '%1.index.XXXXXX'), is more than "
              "the disk takes. Please choose a shorter name.")
        .arg(name, QDir::toNativeSeparators(folder));
}

QString folderFault(const QString &parentFolder, const QString &name)
{
    const QString parent = QFileInfo(parentFolder).absoluteFilePath();
    if (parentFolder.isEmpty() || !QFileInfo(parent).isDir())
        return tr("Parent folder '") + parent + tr("' does not exist.");
    if (const QString fault = parentFault(parent); !fault.isEmpty())
        return fault;
    if (!Tvl::Util::hasFileWriteAccess(parent))
        return tr("Parent folder '") + parent
            + tr("' has no write access.\nPlease select another parent folder.");
    if (name.size() + parent.size() >= maxPathLength)
        return tr("The proposed folder name is too long, currently limited to  260 characters, "
                  "please choose another parent folder or project name.");
    return lengthFault(parent, name);
}

QString parentFault(const QString &parentFolder)
{
    if (!parentFolder.contains(QLatin1Char('\\')))
        return QString();
    return tr("The folder '%1' has a '\\' in its path, which is taken for a folder separator: a "
              "project cannot be made there. Please choose another parent folder.")
        .arg(parentFolder);
}

QString openFault(const QString &indexPath)
{
    const QString folder = QFileInfo(indexPath).absolutePath();
    if (!folder.contains(QLatin1Char('\\')))
        return QString();
    return tr("The project '%1' cannot be opened: the folder '%2' has a '\\' in its path, which is "
              "taken for a folder separator, so that the project's files would be looked for "
              "elsewhere. Please rename the folder.")
        .arg(indexPath, folder);
}

bool projectExists(const QString &parentFolder, const QString &name)
{
    if (!pathFault(name).isEmpty())
        return false;
    // The index is named as Index::indexFilePath names it: a dot in the name is no suffix.
    const QString indexName = name + QStringLiteral(".index");
    if (QFileInfo::exists(Tvl::Util::joinPath(Tvl::Util::joinPath(parentFolder, name), indexName)))
        return true;
    for (const QString &folder : spelledLike(parentFolder, name)) {
        if (!spelledLike(Tvl::Util::joinPath(parentFolder, folder), indexName).isEmpty())
            return true;
    }
    return false;
}

QString freeName(const QString &parentFolder, const QString &name)
{
    if (!QFileInfo(parentFolder).isDir() || name.isEmpty())
        return name;
    // One listing for every candidate: a folder of thousands of numbered projects.
    const QSet<QString> entries = foldedEntries(parentFolder);
    if (!isTaken(parentFolder, entries, name))
        return name;
    QString base = name;
    while (!base.isEmpty() && base.back().isDigit())
        base.chop(1);
    for (quint64 i = 1;; ++i) {
        const QString candidate = base + QString::number(i);
        if (!isTaken(parentFolder, entries, candidate))
            return candidate;
    }
}

namespace {

QString otherCase(const QString &name)
{
    QString swapped = name;
    for (QChar &c : swapped)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return swapped;
}

bool isThere(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Whether the disk of the folder takes every spelling of a name for it (exFAT, NTFS, many
// shares): one of its entries, or the folder itself, found under the name in the other case.
// Taken to ignore case when nothing tells.
bool ignoresCase(const QString &folder, const QSet<QString> &entries)
{
    for (const QString &name : entries) {
        const QString swapped = otherCase(name);
        if (swapped != name && !entries.contains(swapped))
            return isThere(Tvl::Util::joinPath(folder, swapped));
    }
    const QFileInfo self(folder);
    const QString swapped = otherCase(self.fileName());
    return swapped == self.fileName() || isThere(Tvl::Util::joinPath(self.path(), swapped));
}

} // namespace

NewProjectPlace::NewProjectPlace(const QString &parentFolder, const QString &name)
    : m_folder(QDir::cleanPath(QFileInfo(parentFolder + QLatin1Char('/') + name).absoluteFilePath()))
{
    for (QString folder = m_folder; !QFileInfo::exists(folder) && !QDir(folder).isRoot();
         folder = QFileInfo(folder).absolutePath())
        m_made << folder;
    if (!m_made.isEmpty())
        return;
    // Unsorted: a season's folder of many entries is gone through once.
    for (QDirIterator it(m_folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
         it.hasNext();) {
        it.next();
        m_entriesBefore.insert(it.fileName());
    }
    m_foldsCase = ignoresCase(m_folder, m_entriesBefore);
    if (m_foldsCase) {
        QSet<QString> folded;
        for (const QString &entry : qAsConst(m_entriesBefore))
            folded.insert(entry.toCaseFolded());
        m_entriesBefore.swap(folded);
    }
}

void NewProjectPlace::removeWhatWasMade(const std::function<bool(const QFileInfo &)> &projectMade) const
{
    for (QDirIterator it(m_folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
         it.hasNext();) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        // Another program may have written beside the project while it was made. Of any
        // spelling where the disk ignores case: it may give a file there before the project's.
        const QString name = entry.fileName();
        if (m_entriesBefore.contains(m_foldsCase ? name.toCaseFolded() : name) || !projectMade(entry))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    // Only when empty: what others put there stays, and the folders on its way.
    for (const QString &made : m_made)
        QDir().rmdir(made);
}

} // namespace ProjectNames

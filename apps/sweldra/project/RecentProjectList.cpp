/*
 * Keeps a dated list of project files in memory and carries it to and from QSettings as numbered
 * keys. Loading replaces the list, drops repeated paths and works out the existence flag and
 * thumbnail from the disk, since saving writes only path, point count and date. Touching adds or
 * renews an entry and trims the oldest. Changes stay in memory until the caller saves. The list
 * rests oldest first after a load or touch, while sorting newest first reverses it until the next
 * of these, so lookups of the latest entry compare dates instead of trusting positions.
 */
#include "project/RecentProjectList.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace {

const QString group = QStringLiteral("recentfiles");

QString withSlashes(const QString &path)
{
    // The explicit replace is needed because fromNativeSeparators() leaves backslashes alone on
    // platforms where they are not the separator.
    return QDir::fromNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QImage loadThumbnail(const RecentProjectEntry &entry)
{
    const QString path = entry.thumbnailPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QImage();
    return QImage(path);
}

} // namespace

QString RecentProjectEntry::projectFolder() const
{
    // The canonical path is empty for a file that does not exist.
    return QFileInfo(projectFilePath).canonicalPath();
}

QString RecentProjectEntry::projectName() const
{
    // Only the last suffix goes: "a.b.index" gives "a.b".
    return QFileInfo(projectFilePath).completeBaseName();
}

QString RecentProjectEntry::thumbnailPath() const
{
    return projectFolder() + QLatin1Char('/') + projectName() + QStringLiteral(".png");
}

QString RecentProjectEntry::lastLoadText(const QDateTime &now) const
{
    // Calendar dates are compared, not elapsed hours: an access at 23:59 seen at 00:01 is one day
    // old and reads "Yesterday". A date after now gives a negative count and is written out in
    // full.
    const qint64 days = accessDate.date().daysTo(now.date());
    QString day;
    if (days == 0)
        day = QStringLiteral("Today");
    else if (days == 1)
        day = QStringLiteral("Yesterday");
    else
        day = accessDate.date().toString(QStringLiteral("dd-MM-yyyy"));
    return day + QLatin1Char(' ') + accessDate.time().toString(QStringLiteral("hh:mm:ss"));
}

QString RecentProjectEntry::lastLoadText() const
{
    return accessDate.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss"));
}

void RecentProjectList::sortOldestFirst()
{
    // Stable, so entries with equal dates keep their order; in a load the higher number then wins
    // among duplicates.
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [](const RecentProjectEntry &a, const RecentProjectEntry &b) {
            return a.accessDate < b.accessDate;
        });
}

bool RecentProjectList::load(QSettings &settings)
{
    settings.beginGroup(group);
    // A missing count reads as 0, which leaves the list empty and the result false.
    const uint count = settings.value(QStringLiteral("ProjectCount"), 0u).toUInt();
    m_entries.clear();
    for (uint n = 1; n <= count; ++n) {
        const QString number = QString::number(n);
        RecentProjectEntry entry;
        const QString pathKey = QStringLiteral("ProjectFilePath") + number;
        if (settings.contains(pathKey)) {
            entry.projectFilePath = settings.value(pathKey).toString();
        } else {
            // Older lists kept the project folder, named like the project.
            const QString folder = QDir::cleanPath(
                settings.value(QStringLiteral("ProjectFolder") + number).toString());
            const QString derived = QDir::cleanPath(Tvl::Util::joinPathExt(
                folder, QFileInfo(folder).fileName(), QStringLiteral("index")));
            // Empty when the derived file does not exist. Such entries all share the empty key
            // below, so at most one of them stays.
            entry.projectFilePath = QFileInfo(derived).canonicalFilePath();
        }
        entry.exists = !entry.projectFilePath.isEmpty() && QFileInfo::exists(entry.projectFilePath);
        entry.accessDate = settings.value(QStringLiteral("AccessDate") + number).toDateTime();
        entry.pointFileCount = settings.value(QStringLiteral("PointFileCount") + number).toInt();
        entry.thumbnail = loadThumbnail(entry);
        m_entries.push_back(entry);
    }
    // The newest access of each path stays.
    sortOldestFirst();
    // Going from oldest to newest, each assignment overwrites the earlier one for the same path.
    // The map orders by path, hence the second sort by date afterwards.
    std::map<QString, RecentProjectEntry> byPath;
    for (const RecentProjectEntry &entry : m_entries)
        byPath[entry.projectFilePath] = entry;
    m_entries.clear();
    for (const auto &[path, entry] : byPath)
        m_entries.push_back(entry);
    sortOldestFirst();
    settings.endGroup();
    return !m_entries.empty();
}

void RecentProjectList::save(QSettings &settings) const
{
    // Clears the whole group first, or a shorter list would leave the higher numbers of a longer
    // one behind.
    settings.remove(group);
    settings.setValue(group + QStringLiteral("/ProjectCount"), uint(m_entries.size()));
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // Numbers start at 1, as the load expects.
        const QString number = QString::number(i + 1);
        const RecentProjectEntry &entry = m_entries[i];
        settings.setValue(
            group + QStringLiteral("/ProjectFilePath") + number, entry.projectFilePath);
        settings.setValue(group + QStringLiteral("/PointFileCount") + number, entry.pointFileCount);
        settings.setValue(group + QStringLiteral("/AccessDate") + number, entry.accessDate);
    }
}

void RecentProjectList::touch(const QString &path, qint32 pointFileCount)
{
    // A path that is empty or not on the disk leaves the list unchanged.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QString converted = withSlashes(path);
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const RecentProjectEntry &e) {
        // Separators and case are ignored, so "C:\P\a.index" finds "c:/p/A.index" and the entry
        // takes the new spelling.
        return withSlashes(e.projectFilePath).compare(converted, Qt::CaseInsensitive) == 0;
    });
    if (it == m_entries.end())
        it = m_entries.insert(m_entries.end(), RecentProjectEntry());
    // The path must be set before the thumbnail is loaded from it, and all fields before the sort,
    // after which the iterator may point at another entry.
    it->projectFilePath = converted;
    it->pointFileCount = pointFileCount;
    it->accessDate = QDateTime::currentDateTime();
    it->thumbnail = loadThumbnail(*it);
    it->exists = true;
    sortOldestFirst();
    // Relies on the sort just done, which puts the oldest in front. With 29 entries a new one
    // makes 30, and one is dropped.
    while (m_entries.size() >= entryLimit)
        m_entries.erase(m_entries.begin());
}

void RecentProjectList::touch(const std::wstring &path, qint32 pointFileCount)
{
    touch(QString::fromStdWString(path), pointFileCount);
}

void RecentProjectList::remove(const QString &path)
{
    const QString converted = withSlashes(path);
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [&](const RecentProjectEntry &e) {
              return e.projectFilePath.compare(converted, Qt::CaseInsensitive) == 0;
          });
    if (it != m_entries.end())
        m_entries.erase(it);
}

const RecentProjectEntry *RecentProjectList::mostRecent() const
{
    // The pointer leads into the list and holds only until the list changes. Among equal dates the
    // first entry met wins.
    const RecentProjectEntry *best = nullptr;
    for (const RecentProjectEntry &entry : m_entries)
        if (!best || entry.accessDate > best->accessDate)
            best = &entry;
    return best;
}

QString RecentProjectList::mostRecentProjectPath() const
{
    const RecentProjectEntry *entry = mostRecent();
    return entry ? entry->projectFilePath : QString();
}

QString RecentProjectList::mostRecentProjectFolder() const
{
    const RecentProjectEntry *entry = mostRecent();
    return entry ? entry->projectFolder() : QString();
}

QString RecentProjectList::mostRecentParentFolder() const
{
    const QString folder = mostRecentProjectFolder();
    // Empty for an empty list or a project file that is gone; absolutePath() is not defined for an
    // empty path.
    if (folder.isEmpty())
        return QString();
    return QFileInfo(folder).absolutePath();
}

void RecentProjectList::refresh()
{
    for (RecentProjectEntry &entry : m_entries) {
        entry.exists = QFileInfo::exists(entry.projectFilePath);
        // A thumbnail already held is kept, even if its picture has changed or the project has
        // gone; only missing ones are tried again.
        if (entry.thumbnail.isNull() && entry.exists)
            entry.thumbnail = loadThumbnail(entry);
    }
}

int RecentProjectList::existingCount() const
{
    // Counts the flags as last set by a load, touch or refresh, without looking at the disk.
    return int(std::count_if(m_entries.begin(), m_entries.end(),
        [](const RecentProjectEntry &entry) { return entry.exists; }));
}

void RecentProjectList::sortNewestFirst()
{
    sortOldestFirst();
    std::reverse(m_entries.begin(), m_entries.end());
}

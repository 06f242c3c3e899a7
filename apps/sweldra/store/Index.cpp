#include "store/Index.h"

#include "store/BoostArchive.h"
#include "store/IndexIterator.h"
#include "store/SpatialIndexFile.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"
#include "util/StandardFolders.h"

#include <QCryptographicHash>
#include <QDir>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

#include <cstdio>
#include <limits>
#include <optional>

namespace Tvl::Sp {

namespace {

constexpr int reservedInt32s = 2;
constexpr int reservedInt64s = 2;

void report(const QString &text)
{
    std::fputs("\nMessage from thrown exception was:\n ", stdout);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

Math::Bounds2D boundsOf(const Math::OrientedBox2D &box)
{
    Math::Bounds2D bounds {};
    sRecord::fromFootprint(box, bounds);
    return bounds;
}

QString lowerFileName(const QString &path)
{
    return QFileInfo(path).fileName().toLower();
}

} // namespace

namespace IO {

bool CreateIndexFolder(const QString &folder, const QString &name, QString *reason)
{
    const QString path = folder + QLatin1Char('/') + name;
    const bool made = !QFileInfo(path).isDir();
    // Through Qt's file-name encoding: every character of the path stays.
    const QString problem = Util::makeFolder(path);
    if (problem.isEmpty()) {
        // In a folder its group shares, the project is the group's as its folder is.
        if (made)
            Util::takeFolderGroupAccess(path);
        return true;
    }
    std::fputs("\nIO::CreateIndexFolder: ", stdout);
    std::fputs(problem.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    if (reason)
        *reason = problem;
    return false;
}

} // namespace IO

Index::Index()
    : m_name(L"DefaultIndex")
{ }

void Index::reset()
{
    m_version = classVersion;
    m_metadata.reset();
    m_unwrittenId = 0;
    m_name.clear();
    m_folder.clear();
    m_entries.clear();
    m_fileTree.clear();
    m_fileDigest.clear();
    m_heldBytes.clear();
    m_heldDigests.clear();
}

void Index::noteFileBytes(const QByteArray &bytes)
{
    m_fileDigest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    m_heldBytes = bytes;
    m_heldDigests.insert(m_fileDigest);
}

namespace {

// An entry's stored bytes without its id: the same line under another id is the same line.
QByteArray entryBytes(const FileEntry &entry)
{
    FileEntry copy;
    copy.fileType = entry.fileType;
    copy.name = entry.name;
    copy.enabled = entry.enabled;
    copy.pointCount = entry.pointCount;
    copy.trackHeading = entry.trackHeading;
    copy.meanTransducerHeight = entry.meanTransducerHeight;
    copy.startTime = entry.startTime;
    copy.endTime = entry.endTime;
    copy.extent = entry.extent;
    copy.footprint = entry.footprint;
    copy.systems = entry.systems;
    copy.typeRecorded = entry.typeRecorded;
    QByteArray bytes;
    BoostArchive::Writer out(bytes);
    copy.write(out);
    return bytes;
}

// Each line by its name, as a disk that ignores case finds its file; names one index holds
// in two spellings (a disk that tells cases apart) stay apart by their spelling.
std::map<QString, const FileEntry *> byName(
    const Index::Entries &entries, const std::set<QString> &spelledApart)
{
    std::map<QString, const FileEntry *> lines;
    for (const auto &[id, entry] : entries) {
        const QString name = QString::fromStdWString(entry.name);
        const QString lower = name.toLower();
        lines[spelledApart.count(lower) ? name : lower] = &entry;
    }
    return lines;
}

void noteSpelledApart(const Index::Entries &entries, std::set<QString> &spelledApart)
{
    std::set<QString> seen;
    for (const auto &[id, entry] : entries) {
        const QString lower = QString::fromStdWString(entry.name).toLower();
        if (!seen.insert(lower).second)
            spelledApart.insert(lower);
    }
}

} // namespace

Index::Merge Index::mergedWith(const Index &there) const
{
    // An index there that this one read or wrote is where both went on from (a share that
    // dropped may have lost this one's later writes); otherwise the last this one held.
    const QByteArray &baseBytes = readOrWrote(there.m_fileDigest) ? there.m_heldBytes : m_heldBytes;
    Index base;
    if (!baseBytes.isEmpty())
        base.readFrom(baseBytes);
    std::set<QString> spelledApart;
    for (const Entries *entries : { &std::as_const(base.m_entries), &m_entries, &there.m_entries })
        noteSpelledApart(*entries, spelledApart);
    const auto baseLines = byName(base.m_entries, spelledApart);
    const auto hereLines = byName(m_entries, spelledApart);
    const auto thereLines = byName(there.m_entries, spelledApart);
    std::set<QString> names;
    for (const auto *lines : { &baseLines, &hereLines, &thereLines })
        for (const auto &[name, entry] : *lines)
            names.insert(name);
    const auto bytesOf = [](const std::map<QString, const FileEntry *> &lines, const QString &name) {
        const auto it = lines.find(name);
        return it == lines.end() ? std::optional<QByteArray>() : std::optional(entryBytes(*it->second));
    };
    const auto entryOf = [](const std::map<QString, const FileEntry *> &lines, const QString &name) {
        const auto it = lines.find(name);
        return it == lines.end() ? nullptr : it->second;
    };
    Merge merge;
    // What each name ends as, and from which side.
    std::vector<std::pair<const FileEntry *, const FileEntry *>> taken; // (entry, here's entry)
    for (const QString &name : names) {
        const std::optional<QByteArray> b = bytesOf(baseLines, name);
        const std::optional<QByteArray> h = bytesOf(hereLines, name);
        const std::optional<QByteArray> t = bytesOf(thereLines, name);
        const FileEntry *here = entryOf(hereLines, name);
        const FileEntry *thereEntry = entryOf(thereLines, name);
        const QString shown = here ? QString::fromStdWString(here->name)
                                   : QString::fromStdWString(thereEntry ? thereEntry->name
                                                                        : entryOf(baseLines, name)->name);
        const FileEntry *result = thereEntry;
        const bool pointFileThere = QFileInfo::exists(folder() + QLatin1Char('/') + shown);
        if (h == t) {
            result = here;
        } else if (h == b && (t || !pointFileThere)) {
            merge.fromThere << shown;
        } else if (h == b) {
            // Gone from there with its point file still in the folder: a write of this side
            // the share lost, not a removal there (that takes the point file away).
            result = here;
            merge.fromHere << shown;
        } else if (t == b) {
            result = here;
            if (here && !b && !pointFileThere) {
                merge.notCarried << shown;
                result = thereEntry;
            } else {
                merge.fromHere << shown;
            }
        } else {
            merge.conflicts << shown;
            merge.fromThere << shown;
        }
        if (here && (result == nullptr || (result != here && entryBytes(*result) != *h)))
            merge.replacedIds.insert(here->id);
        if (result)
            taken.emplace_back(result, here);
    }
    // Lines known here keep their ids; the others take theirs where free, else a new one.
    std::set<int32_t> used;
    for (const auto &[entry, here] : taken)
        if (here)
            used.insert(here->id);
    int32_t next = 1;
    for (const auto *lines : { &hereLines, &thereLines })
        for (const auto &[name, entry] : *lines)
            next = std::max(next, entry->id + 1);
    for (const auto &[entry, here] : taken) {
        FileEntry copy = *entry;
        if (here)
            copy.id = here->id;
        else if (used.count(copy.id))
            copy.id = next++;
        used.insert(copy.id);
        if (entry != here)
            copy.spatialIndex = SpatialTree();
        merge.entries[copy.id] = std::move(copy);
    }
    // Each of the project's own settings by itself: the other's open rewrites the owner, which
    // leaves a CRS changed here as this side set it.
    merge.metadata = there.m_metadata;
    const auto take = [&](auto IndexMetaData::*field) {
        const auto &b = base.m_metadata.*field;
        const auto &h = m_metadata.*field;
        const auto &t = there.m_metadata.*field;
        if (h == b || h == t)
            return;
        if (t == b)
            merge.metadata.*field = h;
        else
            merge.metadataConflict = true;
    };
    take(&IndexMetaData::crs);
    take(&IndexMetaData::gridReferenceSource);
    take(&IndexMetaData::owner);
    return merge;
}

void Index::adopt(Merge merge)
{
    m_entries = std::move(merge.entries);
    m_metadata = merge.metadata;
    rebuildFileTree();
}

bool Index::create(const QString &folder, const QString &name)
{
    m_lastError.clear();
    if (!IO::CreateIndexFolder(folder, name, &m_lastError))
        return false;
    m_name = name.toStdWString();
    m_folder = (folder + QLatin1Char('/') + name).toStdWString();
    m_unwrittenId = 0;
    // A backup there already is not this project's (it is made now): it is not written over.
    m_backsUp = !QFileInfo::exists(indexFilePath() + QStringLiteral(".bak"));
    return true;
}

QString Index::indexFilePath() const
{
    return folder() + QLatin1Char('/') + name() + QStringLiteral(".index");
}

QByteArray Index::toBytes() const
{
    QByteArray bytes;
    BoostArchive::Writer out(bytes);
    out.header();
    out.classInfo(classVersion);
    out.classInfo(IndexMetaData::classVersion);
    m_metadata.write(out);
    out.out().i32(int32_t(m_entries.size()));
    bool first = true;
    for (const auto &[id, entry] : m_entries) {
        if (first)
            out.classInfo(FileEntry::classVersion);
        first = false;
        entry.write(out);
    }
    out.out().zeros(reservedInt32s * 4 + reservedInt64s * 8);
    return bytes;
}

bool Index::save()
{
    m_lastError.clear();
    if (!isOpen())
        return false;
    m_version = classVersion;
    // Drawn once per project, here where every project's index is first written.
    const bool newId = m_metadata.projectId() == 0;
    // One id per project: the one a failed save drew is the one written.
    if (newId && m_unwrittenId != 0) {
        m_metadata.reserved1 = uint32_t(m_unwrittenId);
        m_metadata.reserved2 = uint32_t(m_unwrittenId >> 32);
    }
    while (m_metadata.projectId() == 0) {
        const quint64 id = QRandomGenerator::system()->generate64();
        m_metadata.reserved1 = uint32_t(id);
        m_metadata.reserved2 = uint32_t(id >> 32);
    }
    QString error;
    const QByteArray bytes = toBytes();
    if (!Util::replaceFile(indexFilePath(), bytes, &error,
            m_backsUp ? Util::FileReplacement::KeepBackup : Util::FileReplacement::NoBackup)) {
        if (newId) {
            m_unwrittenId = m_metadata.projectId();
            m_metadata.reserved1 = m_metadata.reserved2 = 0;
        }
        m_lastError = error;
        report(error);
        return false;
    }
    m_unwrittenId = 0;
    noteFileBytes(bytes);
    return true;
}

bool Index::load(const QString &path)
{
    reset();
    m_lastError.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = file.errorString();
        report(m_lastError);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_lastError = file.errorString();
        report(m_lastError);
        return false;
    }
    if (!readFrom(bytes)) {
        report(m_lastError);
        return false;
    }
    rebuildFileTree();
    noteFileBytes(bytes);
    m_backsUp = true;
    const QFileInfo info(path);
    m_name = info.completeBaseName().toStdWString();
    m_folder = info.absolutePath().toStdWString();
    return true;
}

bool Index::readFrom(const QByteArray &bytes)
{
    BoostArchive::Reader in(bytes);
    const auto failed = [&] {
        m_lastError = QString::fromStdString(
            in.error().empty() ? std::string("input stream error") : in.error());
        return false;
    };
    uint32_t version = 0;
    if (!in.header() || !in.classInfo(version))
        return failed();
    m_version = version;
    if (version == 0)
        return true;
    uint32_t metaVersion = 0;
    if (!in.classInfo(metaVersion) || !m_metadata.read(in, metaVersion))
        return failed();
    const int32_t count = in.in().i32();
    if (!in.ok() || count < 0)
        return failed();
    uint32_t entryVersion = FileEntry::classVersion;
    for (int32_t i = 0; i < count; ++i) {
        if (i == 0 && !in.classInfo(entryVersion))
            return failed();
        FileEntry entry;
        if (!entry.read(in, entryVersion))
            return failed();
        // A repeated id: the later entry wins.
        m_entries[entry.id] = std::move(entry);
    }
    if (version >= 2 && !in.in().skip(reservedInt32s * 4 + reservedInt64s * 8))
        return failed();
    return true;
}

int32_t Index::addFile(const QString &path, int32_t fileType, const SpatialTree &spatialIndex,
    const Math::Rect2D &extent, const Math::OrientedBox2D &footprint, uint32_t pointCount,
    double trackHeading, double meanTransducerHeight, double startTime, double endTime,
    const Data::ESSystemInfoContainer &systems, bool saveSpatialIndex)
{
    if (!isOpen())
        return 0;
    const int32_t id = m_entries.empty() ? 1 : m_entries.rbegin()->first + 1;
    FileEntry entry;
    entry.fileType = fileType;
    entry.id = id;
    entry.name = QFileInfo(path).fileName().toStdWString();
    entry.extent = extent;
    entry.footprint = footprint;
    entry.pointCount = pointCount;
    entry.trackHeading = float(trackHeading);
    entry.meanTransducerHeight = float(meanTransducerHeight);
    entry.startTime = startTime;
    entry.endTime = endTime;
    entry.systems = systems;
    entry.spatialIndex = spatialIndex;
    if (saveSpatialIndex)
        Sp::saveSpatialIndex(
            spatialIndex, spatialIndexFilePath(folder(), QString::fromStdWString(entry.name)));
    insertIntoFileTree(entry);
    m_entries[id] = std::move(entry);
    return id;
}

bool Index::updateFile(int32_t id, const SpatialTree &spatialIndex, const Math::Rect2D &extent,
    const Math::OrientedBox2D &footprint, uint32_t pointCount, double trackHeading,
    double meanTransducerHeight, double startTime, double endTime,
    const Data::ESSystemInfoContainer &systems)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    FileEntry &entry = it->second;
    // Exclusions of systems that are still there survive a re-import.
    Data::ESSystemInfoContainer merged = systems;
    for (const auto &[systemId, info] : merged.systems()) {
        const auto old = entry.systems.systems().find(systemId);
        if (old != entry.systems.systems().end() && old->second.name == info.name)
            merged.setFlags(systemId, (info.flags & ~1) | (old->second.flags & 1));
    }
    entry.spatialIndex = spatialIndex;
    entry.extent = extent;
    entry.footprint = footprint;
    entry.pointCount = pointCount;
    entry.trackHeading = float(trackHeading);
    entry.meanTransducerHeight = float(meanTransducerHeight);
    entry.startTime = startTime;
    entry.endTime = endTime;
    entry.systems = merged;
    return true;
}

std::vector<int32_t> Index::removeFiles(const QStringList &paths, QStringList *keptSpatialFiles)
{
    std::vector<int32_t> removed;
    for (const QString &path : paths) {
        const auto it = findFileByPath(path);
        if (it == end())
            continue;
        const QString spatial = spatialIndexPath(it);
        if (keptSpatialFiles)
            *keptSpatialFiles << spatial;
        else if (QFile::exists(spatial))
            QFile::remove(spatial);
        removed.push_back(it->first);
        m_entries.erase(it);
    }
    rebuildFileTree();
    return removed;
}

void Index::insertIntoFileTree(const FileEntry &entry)
{
    SpatialValue value;
    value.record = sRecord::fromFootprint(entry.footprint, value.box);
    value.record.systemId = uint32_t(entry.id);
    value.record.position = 0;
    value.record.size = entry.pointCount;
    m_fileTree.insert(value);
}

void Index::rebuildFileTree()
{
    m_fileTree.clear();
    for (const auto &[id, entry] : m_entries)
        insertIntoFileTree(entry);
}

Index::const_iterator Index::findFileByName(const QString &text) const
{
    // The whole name: a prefix would take line10's entry for line1.
    const std::wstring name = text.toStdWString();
    if (name.empty())
        return m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.name == name)
            return it;
    return m_entries.end();
}

Index::const_iterator Index::findFileByPath(const QString &path) const
{
    const QString name = lowerFileName(path);
    if (name.isEmpty())
        return m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (QString::fromStdWString(it->second.name).toLower() == name)
            return it;
    return m_entries.end();
}

QString Index::getFilePath(const_iterator entry) const
{
    if (entry == m_entries.end())
        return QString();
    return folder() + QLatin1Char('/') + QString::fromStdWString(entry->second.name);
}

QString Index::spatialIndexPath(const_iterator entry) const
{
    if (entry == m_entries.end())
        return QString();
    return spatialIndexFilePath(folder(), QString::fromStdWString(entry->second.name));
}

void Index::setFileEnabled(int32_t id, bool enabled)
{
    const auto it = m_entries.find(id);
    if (it != m_entries.end())
        it->second.enabled = enabled;
}

void Index::recordFileType(int32_t id, int32_t fileType)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    it->second.fileType = fileType;
    it->second.typeRecorded = true;
}

bool Index::isFileEnabled(int32_t id) const
{
    const auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.enabled;
}

int32_t Index::enabledFileCount() const
{
    int32_t count = 0;
    for (const auto &[id, entry] : m_entries)
        count += entry.enabled ? 1 : 0;
    return count;
}

int64_t Index::totalPointCount() const
{
    int64_t total = 0;
    for (const auto &[id, entry] : m_entries)
        total += entry.pointCount;
    return total;
}

double Index::meanTransducerHeight() const
{
    if (m_entries.empty())
        return 0.0;
    double sum = 0.0;
    for (const auto &[id, entry] : m_entries)
        sum += entry.meanTransducerHeight;
    return sum / double(m_entries.size());
}

Math::Rect2D Index::projectExtent() const
{
    const Math::Bounds2D b = m_fileTree.bounds();
    // Left, top, right, bottom with y up.
    return Math::Rect2D(b[0], b[3], b[2], b[1]);
}

Data::ESSystemInfoContainer Index::getSystemInfo() const
{
    Data::ESSystemInfoContainer all;
    std::set<SystemKey> seen;
    for (const auto &[id, entry] : m_entries)
        for (const auto &[systemId, info] : entry.systems.systems())
            if (seen.insert({ systemId, info.name }).second
                && all.systems().find(systemId) == all.systems().end())
                all.addSystemInfo(info);
    return all;
}

bool Index::isSystemEnabled(int32_t systemId, const std::wstring &name) const
{
    for (const auto &[id, entry] : m_entries) {
        const auto it = entry.systems.systems().find(systemId);
        if (it != entry.systems.systems().end() && it->second.name == name)
            return (it->second.flags & 1) == 0;
    }
    return false;
}

bool Index::setSystemEnabled(int32_t systemId, const std::wstring &name, bool enabled)
{
    bool changed = false;
    for (auto &[id, entry] : m_entries) {
        const auto it = entry.systems.systems().find(systemId);
        if (it == entry.systems.systems().end() || it->second.name != name)
            continue;
        const qint32 flags = enabled ? (it->second.flags & ~1) : (it->second.flags | 1);
        changed = changed || flags != it->second.flags;
        entry.systems.setFlags(systemId, flags);
    }
    return changed;
}

bool Index::setAllSystemsEnabled(bool enabled)
{
    bool changed = false;
    for (auto &[id, entry] : m_entries) {
        const auto systems = entry.systems.systems();
        for (const auto &[systemId, info] : systems) {
            const qint32 flags = enabled ? (info.flags & ~1) : (info.flags | 1);
            changed = changed || flags != info.flags;
            entry.systems.setFlags(systemId, flags);
        }
    }
    return changed;
}

bool Index::updateSystemFlags(const std::set<SystemKey> &excluded)
{
    bool changed = false;
    for (auto &[id, entry] : m_entries) {
        const auto systems = entry.systems.systems();
        for (const auto &[systemId, info] : systems) {
            const bool exclude = excluded.count({ systemId, info.name }) > 0;
            const qint32 flags = exclude ? (info.flags | 1) : (info.flags & ~1);
            changed = changed || flags != info.flags;
            entry.systems.setFlags(systemId, flags);
        }
    }
    return changed;
}

std::set<Index::SystemKey> Index::disabledSystems() const
{
    std::set<SystemKey> excluded;
    for (const auto &[id, entry] : m_entries)
        for (const auto &[systemId, info] : entry.systems.systems())
            if (info.flags & 1)
                excluded.insert({ systemId, info.name });
    return excluded;
}

std::vector<int32_t> Index::filesInArea(const Math::OrientedBox2D &area) const
{
    std::vector<SpatialValue> hits;
    m_fileTree.query(boundsOf(area), hits);
    std::vector<int32_t> ids;
    for (const SpatialValue &hit : hits) {
        const auto it = m_entries.find(int32_t(hit.record.systemId));
        if (it == m_entries.end() || !it->second.enabled)
            continue;
        if (hit.record.footprint(hit.box).intersects(area))
            ids.push_back(it->first);
    }
    return ids;
}

std::vector<int32_t> Index::filesInRect(const Math::Rect2D &rect) const
{
    return filesInArea(Math::OrientedBox2D(rect));
}

std::vector<int32_t> Index::overlappingFiles(int32_t id) const
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return {};
    std::vector<int32_t> ids = filesInArea(it->second.footprint);
    const auto self = std::find(ids.begin(), ids.end(), id);
    if (self != ids.end())
        ids.erase(self);
    return ids;
}

int32_t Index::fileAtPoint(double x, double y) const
{
    std::vector<SpatialValue> hits;
    m_fileTree.query({ x - 1.0, y - 1.0, x + 1.0, y + 1.0 }, hits);
    return hits.empty() ? -1 : int32_t(hits.back().record.systemId);
}

bool Index::ensureSpatialIndex(FileEntry &entry)
{
    if (!entry.spatialIndex.empty())
        return true;
    return loadSpatialIndex(
        entry.spatialIndex, spatialIndexFilePath(folder(), QString::fromStdWString(entry.name)));
}

void Index::finishResult(FileQueryResults &result, const FileEntry &entry) const
{
    FileQueryResult &last = result.back();
    if (last.values.empty()) {
        result.pop_back();
        return;
    }
    last.fileId = entry.id;
    last.fileType = entry.fileType;
    last.filePath = folder() + QLatin1Char('/') + QString::fromStdWString(entry.name);
    std::stable_sort(
        last.values.begin(), last.values.end(), [](const SpatialValue &a, const SpatialValue &b) {
            return a.record.position < b.record.position;
        });
}

namespace {

std::set<uint32_t> excludedSystems(const FileEntry &entry)
{
    std::set<uint32_t> excluded;
    for (const auto &[systemId, info] : entry.systems.systems())
        if (info.flags & 1)
            excluded.insert(uint32_t(systemId));
    return excluded;
}

} // namespace

bool Index::queryPings(FileQueryResults &result, const Math::OrientedBox2D &area, int32_t fileId)
{
    result.clear();
    const Math::Bounds2D bounds = boundsOf(area);
    std::vector<SpatialValue> files;
    m_fileTree.query(bounds, files);
    for (const SpatialValue &file : files) {
        const int32_t id = int32_t(file.record.systemId);
        if (fileId != -1 && fileId != id)
            continue;
        const auto it = m_entries.find(id);
        if (it == m_entries.end() || !it->second.enabled)
            continue;
        FileEntry &entry = it->second;
        const std::set<uint32_t> excluded = excludedSystems(entry);
        ensureSpatialIndex(entry);
        m_queryBuffer.clear();
        entry.spatialIndex.query(bounds, m_queryBuffer);
        if (m_queryBuffer.empty())
            continue;
        result.emplace_back();
        std::vector<SpatialValue> &kept = result.back().values;
        kept.reserve(m_queryBuffer.size());
        for (const SpatialValue &ping : m_queryBuffer)
            if (excluded.count(ping.record.systemId) == 0
                && ping.record.footprint(ping.box).intersects(area))
                kept.push_back(ping);
        finishResult(result, entry);
    }
    return !result.empty();
}

bool Index::queryPingsInArea(FileQueryResults &result, Math::OrientedBox2D area, int32_t fileId)
{
    return queryPings(result, area, fileId);
}

bool Index::queryPingsInRect(FileQueryResults &result, const Math::Rect2D &rect, int32_t fileId)
{
    return queryPings(result, Math::OrientedBox2D(rect), fileId);
}

bool Index::readPingsOfFile(FileQueryResults &result, int32_t fileId)
{
    result.clear();
    const auto it = m_entries.find(fileId);
    if (it == m_entries.end() || !it->second.enabled)
        return false;
    FileEntry &entry = it->second;
    const std::set<uint32_t> excluded = excludedSystems(entry);
    result.emplace_back();
    std::vector<SpatialValue> &values = result.back().values;
    const auto dropExcluded = [&] {
        if (!excluded.empty())
            values.erase(
                std::remove_if(values.begin(), values.end(),
                    [&](const SpatialValue &v) { return excluded.count(v.record.systemId) > 0; }),
                values.end());
    };
    if (!entry.spatialIndex.empty() || !readAllPings(entry, values)) {
        ensureSpatialIndex(entry);
        constexpr double largest = std::numeric_limits<double>::max();
        values.clear();
        entry.spatialIndex.query({ -largest, -largest, largest, largest }, values);
    }
    dropExcluded();
    finishResult(result, entry);
    return !result.empty();
}

int64_t Index::knownRecordsEnd(const_iterator entry) const
{
    if (entry == m_entries.end())
        return -1;
    std::vector<SpatialValue> values;
    if (!entry->second.spatialIndex.empty())
        values = entry->second.spatialIndex.values();
    else if (!readSpatialValues(spatialIndexPath(entry), values))
        return -1;
    int64_t end = -1;
    for (const SpatialValue &value : values) {
        // A position no file reaches counts as none.
        if (value.record.position <= uint64_t(std::numeric_limits<int64_t>::max() / 2))
            end = std::max(end, int64_t(value.record.position) + int64_t(value.record.size));
    }
    return end;
}

bool Index::readAllPings(const FileEntry &entry, std::vector<SpatialValue> &values) const
{
    // Building the tree costs far more than reading its values. A query for everything gives
    // each value of finite box once; in order of distinct places that is one order whatever
    // the tree's. Anything else is left to the tree.
    if (!readSpatialValues(
            spatialIndexFilePath(folder(), QString::fromStdWString(entry.name)), values))
        return false;
    const bool finite = std::all_of(values.begin(), values.end(), [](const SpatialValue &v) {
        return std::isfinite(v.box[0]) && std::isfinite(v.box[1]) && std::isfinite(v.box[2])
            && std::isfinite(v.box[3]);
    });
    std::sort(values.begin(), values.end(), [](const SpatialValue &a, const SpatialValue &b) {
        return a.record.position < b.record.position;
    });
    const bool distinct = std::adjacent_find(values.begin(), values.end(),
                              [](const SpatialValue &a, const SpatialValue &b) {
                                  return a.record.position == b.record.position;
                              })
        == values.end();
    return finite && distinct;
}

bool Index::loadAllSpatialIndexes()
{
    bool all = true;
    for (auto &[id, entry] : m_entries)
        all = ensureSpatialIndex(entry) && all;
    return all;
}

std::shared_ptr<IndexIterator> Index::createFileIterator(bool includeDisabled) const
{
    return createFileIterator(end(), includeDisabled);
}

std::shared_ptr<IndexIterator> Index::createFileIterator(
    const_iterator start, bool includeDisabled, const std::wstring &skippedName) const
{
    return std::make_shared<IndexIterator>(*this, start, includeDisabled, skippedName);
}

} // namespace Tvl::Sp

#pragma once

#include "math/CRSDef.h"
#include "store/FileEntry.h"
#include "store/FileQueryResult.h"
#include "store/IndexMetaData.h"
#include "store/SpatialTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Tvl::Sp {

class IndexIterator;

// The catalogue of a project folder: one entry per point file, the project's metadata and a tree
// of the file footprints. Kept as project name + ".index" in the folder. Used from the thread that
// owns the project only; nothing here saves by itself.
class Index
{
public:
    using Entries = std::map<int32_t, FileEntry>;
    using const_iterator = Entries::const_iterator;
    using iterator = Entries::iterator;
    // (system id, name): how systems are told apart across files.
    using SystemKey = std::pair<int32_t, std::wstring>;

    static constexpr uint32_t classVersion = 2;

    Index();

    void reset();
    // Makes folder/name when missing; the project is then that folder. Otherwise false, and
    // lastError names the reason.
    bool create(const QString &folder, const QString &name);
    bool isOpen() const { return !m_folder.empty(); }
    QString indexFilePath() const;
    QString name() const { return QString::fromStdWString(m_name); }
    QString folder() const { return QString::fromStdWString(m_folder); }
    // Resets, reads and, on success, takes name and folder from the path.
    bool load(const QString &path);
    // Writes beside the old file and replaces it only when complete, keeping the old one as
    // ".index.bak"; false without an open project or when the write failed. An index without a
    // project id is given one, which it keeps only when the write succeeded.
    bool save();
    // The text of the last failure of load or save.
    const QString &lastError() const { return m_lastError; }
    // A digest of the bytes of the file as this index last read or wrote it.
    const QByteArray &fileDigest() const { return m_fileDigest; }
    // Whether the file had that digest at a read or write of this index since its load: any of
    // them, as a share that drops loses the writes it had not put on its disk.
    bool readOrWrote(const QByteArray &digest) const { return m_heldDigests.count(digest) != 0; }

    // The archive's bytes for the Index as it is (tests compare them).
    QByteArray toBytes() const;

    // The entries of this index put together with those of another instance's save (there),
    // line by line against the file as this index last read or wrote it (the base): a line only
    // one side changed, added or removed since is taken as that side left it; where both did,
    // there's stands. A line added here whose point file is not in the folder is not carried.
    // Lines are told apart by their names; lines new from there get ids free here.
    struct Merge
    {
        Entries entries;
        IndexMetaData metadata;
        QStringList fromThere; // lines there added, changed or removed
        QStringList fromHere;
        QStringList conflicts; // changed on both sides: this side's change is not in entries
        QStringList notCarried; // added here, their point file not in the folder
        bool metadataConflict = false;
        // Ids of this index whose entry is another now, or gone.
        std::set<int32_t> replacedIds;
    };
    Merge mergedWith(const Index &there) const;
    // Takes the merge's entries and metadata; the file tree is built again.
    void adopt(Merge merge);

    void setOwner(const std::wstring &owner) { m_metadata.owner = owner; }
    const std::wstring &owner() const { return m_metadata.owner; }
    void setGridReferenceSource(const std::wstring &text) { m_metadata.gridReferenceSource = text; }
    const std::wstring &gridReferenceSource() const { return m_metadata.gridReferenceSource; }
    void setProjectCrs(const Math::CRSDef &crs) { m_metadata.crs = crs; }
    Math::CRSDef getProjectCrs() const { return m_metadata.crs; }
    const IndexMetaData &metadata() const { return m_metadata; }
    // Tells this project from another made at the same path; 0 until the index was written.
    uint64_t projectId() const { return m_metadata.projectId(); }
    // The id the open project goes by: projectId, or until it is written the one drawn at a
    // save that could not write it (a full disk), which the next save writes.
    uint64_t openProjectId() const { return projectId() != 0 ? projectId() : m_unwrittenId; }
    uint32_t version() const { return m_version; }

    // The new id (largest plus one), or 0 without an open project.
    int32_t addFile(const QString &path, int32_t fileType, const SpatialTree &spatialIndex,
        const Math::Rect2D &extent, const Math::OrientedBox2D &footprint, uint32_t pointCount,
        double trackHeading, double meanTransducerHeight, double startTime, double endTime,
        const Data::ESSystemInfoContainer &systems, bool saveSpatialIndex);
    // The file tree is left to rebuildFileTree.
    bool updateFile(int32_t id, const SpatialTree &spatialIndex, const Math::Rect2D &extent,
        const Math::OrientedBox2D &footprint, uint32_t pointCount, double trackHeading,
        double meanTransducerHeight, double startTime, double endTime,
        const Data::ESSystemInfoContainer &systems);
    // Drops the entries and their ".spatial" files; the point files stay. With keptSpatialFiles
    // the spatial files stay and their paths are added there, for the caller to delete once the
    // index without the entries is written.
    std::vector<int32_t> removeFiles(
        const QStringList &paths, QStringList *keptSpatialFiles = nullptr);
    void rebuildFileTree();

    const Entries &entries() const { return m_entries; }
    const_iterator end() const { return m_entries.end(); }
    const_iterator find(int32_t id) const { return m_entries.find(id); }
    std::size_t fileCount() const { return m_entries.size(); }
    // The first entry in id order whose name is the text (case-sensitive); end for none.
    const_iterator findFileByName(const QString &text) const;
    // The same with the path's file name, both sides lower-cased.
    const_iterator findFileByPath(const QString &path) const;
    QString getFilePath(const_iterator entry) const;
    QString spatialIndexPath(const_iterator entry) const;
    void setFileEnabled(int32_t id, bool enabled);
    // The kind of the file the entry's copy was made from, now recorded; no effect for an
    // unknown id.
    void recordFileType(int32_t id, int32_t fileType);
    bool isFileEnabled(int32_t id) const;
    int32_t enabledFileCount() const;
    // 64-bit: the stored counts are 32-bit per file, their sum is not.
    int64_t totalPointCount() const;
    double meanTransducerHeight() const;
    // The bounds of the file tree; inverted and empty without files.
    Math::Rect2D projectExtent() const;

    Data::ESSystemInfoContainer getSystemInfo() const;
    bool isSystemEnabled(int32_t systemId, const std::wstring &name) const;
    bool setSystemEnabled(int32_t systemId, const std::wstring &name, bool enabled);
    bool setAllSystemsEnabled(bool enabled);
    bool updateSystemFlags(const std::set<SystemKey> &excluded);
    // The systems disabled in any entry.
    std::set<SystemKey> disabledSystems() const;

    std::vector<int32_t> filesInArea(const Math::OrientedBox2D &area) const;
    std::vector<int32_t> filesInRect(const Math::Rect2D &rect) const;
    std::vector<int32_t> overlappingFiles(int32_t id) const;
    // The last file whose tree box meets (x, y) +- 1; -1 when none. Disabled files count.
    int32_t fileAtPoint(double x, double y) const;

    // The pings of the enabled files (or of fileId; -1 all) whose footprints overlap the area,
    // without those of excluded systems. A file's ".spatial" file is loaded on first need; one
    // that is missing contributes nothing and is tried again next time.
    bool queryPings(FileQueryResults &result, const Math::OrientedBox2D &area, int32_t fileId);
    bool queryPingsInArea(FileQueryResults &result, Math::OrientedBox2D area, int32_t fileId);
    bool queryPingsInRect(FileQueryResults &result, const Math::Rect2D &rect, int32_t fileId);
    bool readPingsOfFile(FileQueryResults &result, int32_t fileId);
    // The byte after the last of the entry's records its spatial index knows (disabled files and
    // excluded systems too), from the tree loaded or else its ".spatial" file; -1 where neither
    // is there, the file does not read or knows no record.
    int64_t knownRecordsEnd(const_iterator entry) const;
    bool loadAllSpatialIndexes();

    const SpatialTree &fileTree() const { return m_fileTree; }

    // Iterators standing at the end, or at start.
    std::shared_ptr<IndexIterator> createFileIterator(bool includeDisabled) const;
    std::shared_ptr<IndexIterator> createFileIterator(const_iterator start, bool includeDisabled,
        const std::wstring &skippedName = std::wstring()) const;

private:
    void insertIntoFileTree(const FileEntry &entry);
    bool ensureSpatialIndex(FileEntry &entry);
    // Every value of a file whose tree is not built, in order of their places, straight from
    // its spatial index file; false where only the tree's own query gives the answer.
    bool readAllPings(const FileEntry &entry, std::vector<SpatialValue> &values) const;
    void finishResult(FileQueryResults &result, const FileEntry &entry) const;
    bool readFrom(const QByteArray &bytes);
    void noteFileBytes(const QByteArray &bytes);

    uint32_t m_version = classVersion;
    IndexMetaData m_metadata;
    uint64_t m_unwrittenId = 0;
    // A save keeps the file it replaces as ".index.bak", unless a file of that name was there
    // when the project was made.
    bool m_backsUp = true;
    std::wstring m_name;
    std::wstring m_folder;
    SpatialTree m_fileTree;
    Entries m_entries;
    std::vector<SpatialValue> m_queryBuffer;
    QString m_lastError;
    QByteArray m_fileDigest;
    QByteArray m_heldBytes;
    std::set<QByteArray> m_heldDigests;
};

namespace IO {
// True when folder/name is a directory or could be made, parents included; otherwise the reason,
// with the folder's path, in reason.
bool CreateIndexFolder(const QString &folder, const QString &name, QString *reason = nullptr);
} // namespace IO

} // namespace Tvl::Sp

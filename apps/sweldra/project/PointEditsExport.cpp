#include "project/PointEditsExport.h"

#include "project/ProjectManagement.h"
#include "project/ProjectPingQuery.h"
#include "project/RecordsBefore.h"

#include "data/results/PingResult.h"
#include "decode/export/PointExporterFactory.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IPointExporter.h"
#include "decode/sp/PingBatchReader.h"
#include "decode/sp/PingResultIterator.h"
#include "decode/sp/PointFileCache.h"
#include "decode/sp/WrittenHeights.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/Crc16Ccitt.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"
#include "util/IProgress.h"
#include "util/Sha1.h"
#include "util/WorkTeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

using SystemKeys = std::set<Tvl::Sp::Index::SystemKey>;

SystemKeys systemsOutside(const Tvl::Sp::Index &index, const std::set<int32_t> &kept)
{
    SystemKeys excluded;
    for (const auto &[id, entry] : index.entries()) {
        for (const auto &[systemId, info] : entry.systems.systems()) {
            if (kept.count(systemId) == 0)
                excluded.insert({ systemId, info.name });
        }
    }
    return excluded;
}

bool isLasKind(int32_t kind)
{
    return kind == Tvl::Decode::FileType::Las || kind == Tvl::Decode::FileType::Laz;
}

// An own result file enters the project as it is or written anew: where its records lie is
// read from the file itself (ownResultLocator).
bool isOwnResultKind(int32_t kind)
{
    return kind == Tvl::Decode::FileType::TvlResult;
}

// Kinds whose writer moves the heights the source stores by the edit, in the source itself: an
// edit written once is written again unless the project keeps what it wrote.
bool shiftsStoredHeights(int32_t kind)
{
    namespace T = Tvl::Decode::FileType;
    return kind == T::Gsf || kind == T::KongsbergAll || kind == T::KongsbergKmAll
        || kind == T::Wassp || kind == T::Pds || kind == T::GeoSwathSff || kind == T::Fau
        || kind == T::Mbes;
}

// Kinds whose pings are found by their byte offset in the source file (the others by ping,
// record or point number, or by time).
bool locatesByByteOffset(int32_t kind)
{
    namespace T = Tvl::Decode::FileType;
    switch (kind) {
    case T::Gsf:
    case T::HypackHs2:
    case T::Pds:
    case T::Las:
    case T::Laz:
    case T::RwsRaai:
    case T::RwsRaaiBbh:
    case T::RwsRaai2:
        return false;
    default:
        return !isOwnResultKind(kind);
    }
}

// The project's point files keep a source offset in 32 bits: past that, a stored offset
// names another place of the file.
bool offsetsWrapIn(const QString &path, int32_t kind)
{
    constexpr qint64 storedOffsetLimit = qint64(1) << 32;
    return locatesByByteOffset(kind) && QFileInfo(path).size() > storedOffsetLimit;
}

// A copy of the ping located as sourcePing locates it, its beams taking that locator.
void copyAsSource(
    const Tvl::Data::PingResult &cached, bool storedLocator, Tvl::Data::PingResult &out)
{
    out = cached;
    if (storedLocator) {
        out.recordPosition = cached.storedRecordPosition;
        out.recordLength = cached.storedRecordLength;
    }
    out.updateBeamsFromHeader();
}

// The ping as its source file knows it: with storedLocator the cache's locator gives way to
// the one the record keeps of the source.
const Tvl::Data::PingResult &sourcePing(
    const Tvl::Data::PingResult &cached, bool storedLocator, Tvl::Data::PingResult &buffer)
{
    if (!storedLocator)
        return cached;
    copyAsSource(cached, true, buffer);
    return buffer;
}

// Whether the own result file at source holds the ping's record at that place.
bool holdsPingAt(QFile &source, qint64 at, qint32 length, const Tvl::Data::PingResult &ping)
{
    if (length <= 0 || !source.seek(at))
        return false;
    const QByteArray record = source.read(length);
    Tvl::Data::PingResult found;
    Tvl::Decode::CodecTvlResult codec;
    return record.size() == length
        && codec.decodePing(found, record.constData(), record.size()) == length
        && found.pingNumber == ping.pingNumber && found.systemId == ping.systemId
        && found.beams.size() >= ping.beams.size();
}

enum class OwnLocator { Project, Stored, Unknown };

// Where an own result file holds the project's pings. A project's copy taken as the file
// stood has its records where the file has them; one the import wrote anew (without rejected
// points, inside an area, with scaled heights) keeps in each record where the ping lay in
// the file. Unknown when neither holds for every ping.
OwnLocator ownResultLocator(
    const QString &source, const Tvl::Sp::PingQuery &query, Tvl::Sp::PointFileCache &cache)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return OwnLocator::Unknown;
    bool stored = true;
    bool project = true;
    Tvl::Sp::PingResultIterator pings(query, cache);
    while ((stored || project) && pings.next()) {
        const Tvl::Data::PingResult &ping = pings.ping();
        stored = stored && holdsPingAt(file, ping.storedRecordPosition, ping.storedRecordLength, ping);
        project = project && holdsPingAt(file, ping.recordPosition, ping.recordLength, ping);
    }
    return stored ? OwnLocator::Stored : project ? OwnLocator::Project : OwnLocator::Unknown;
}

// The one record being written, kept beside the record of written heights just before it
// goes into the file: a kill inside that write can leave the record part old, part new,
// which the next export of the file completes from here. The kept record names the path it
// was written into; where no file lies there any more, a source found torn where the kept
// record is a state the record of written heights knows is that source, moved. A path keeps
// its record in the first file unless another path's record waits there, and then in a file
// of its own, named by its file name (which a folder moved keeps): the source and its copy
// never keep each other's record from being kept.
class RecordInFlight
{
public:
    // A record a killed export kept whole; claimable when it goes with this export: written
    // into this path, or into one where no file lies any more, unless this export writes a copy
    // and the record may be of its source, which the source's export completes where it went.
    struct Left
    {
        QString file;
        qint64 position = 0;
        QByteArray record;
        bool claimable = false;
        // Written into a file of the source's name, here, before a move or in the folder a
        // copy was taken of: a tear it explains is the source's, or that of a copy just taken
        // of it, never one of a copy's record (a copy is taken anew).
        bool ofSource = false;
    };

    // The record of writes into written, one of the entry's source and its copy.
    RecordInFlight(const QString &writtenPath, const QString &written, const QString &entryPath)
        : m_first(writtenPath + QStringLiteral(".inflight"))
        , m_ownFile(fileOf(writtenPath, written))
        , m_files { m_first, fileOf(writtenPath, entryPath),
            fileOf(writtenPath, PointEditsExport::cloneFilePath(entryPath)) }
        , m_source(QFileInfo(written).absoluteFilePath().toUtf8())
        , m_intoCopy(
              QFileInfo(written).absoluteFilePath() != QFileInfo(entryPath).absoluteFilePath())
        , m_copyName(QFileInfo(PointEditsExport::cloneFilePath(entryPath)).fileName())
        , m_entryName(QFileInfo(entryPath).fileName())
    { }

    ~RecordInFlight() { finish(); }
    RecordInFlight(const RecordInFlight &) = delete;
    RecordInFlight &operator=(const RecordInFlight &) = delete;

    // What keep writes for the record at that place: made apart from the write, on any thread.
    QByteArray encoded(qint64 position, const QByteArray &record) const
    {
        // The record itself is checked by the state it is known as, not summed here again.
        QByteArray bytes = tag;
        Tvl::Util::ByteWriter out(bytes);
        out.seek(bytes.size());
        out.i64(position);
        out.u32(quint32(m_source.size()));
        out.write(m_source);
        out.u32(quint32(record.size()));
        out.u16(Tvl::Util::crc16X25(bytes.constData(), bytes.size()));
        out.write(record);
        return bytes;
    }

    // Kept (as encoded gave it) before the write into the source; false, keeping nothing,
    // where it cannot be written, or where another path's record waits in the first file and
    // in this path's own.
    bool keep(const QByteArray &encodedRecord)
    {
        if (!m_file.isOpen()) {
            const bool firstTaken = waitsForAnother(m_first);
            m_file.setFileName(firstTaken || m_claimed.count(m_ownFile) > 0 ? m_ownFile : m_first);
            if (firstTaken && waitsForAnother(m_ownFile))
                return false;
            if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
                return false;
            m_writing = true;
        }
        return m_file.seek(0) && m_file.write(encodedRecord) == encodedRecord.size();
    }

    // The file a record is kept in, or was to be.
    QString fileName() const { return m_file.fileName().isEmpty() ? m_first : m_file.fileName(); }

    // The records killed exports kept whole, of this path, of the entry's source or its copy
    // and of paths gone.
    std::vector<Left> left() const
    {
        std::vector<Left> found;
        for (const QString &file : m_files) {
            Left kept;
            QByteArray source;
            if (!read(file, source, kept.position, kept.record) || kept.record.isEmpty())
                continue;
            kept.file = file;
            const QFileInfo path(QString::fromUtf8(source));
            kept.claimable = source == m_source
                || (!path.exists() && (!m_intoCopy || path.fileName() == m_copyName));
            kept.ofSource = path.fileName() == m_entryName;
            found.push_back(std::move(kept));
        }
        return found;
    }

    // The record kept is this source's, completed or found whole, or no run could claim it:
    // it goes with this export.
    void claim(const Left &kept) { m_claimed.insert(kept.file); }

    // Nothing of this source in flight; another source's record stays.
    void finish()
    {
        if (m_file.isOpen())
            m_file.close();
        if (m_writing)
            QFile::remove(m_file.fileName());
        for (const QString &file : m_claimed)
            QFile::remove(file);
        m_writing = false;
        m_claimed.clear();
    }

private:
    // Beside the record of written heights, named by the file name the record was written into.
    static QString fileOf(const QString &writtenPath, const QString &path)
    {
        const Tvl::Util::Sha1Digest digest = Tvl::Util::sha1(QFileInfo(path).fileName().toUtf8());
        const QByteArray name
            = QByteArray(reinterpret_cast<const char *>(digest.data()), 8).toHex();
        return writtenPath + QLatin1Char('.') + QString::fromLatin1(name)
            + QStringLiteral(".inflight");
    }

    // Whether the file holds another path's record that this run has not claimed.
    bool waitsForAnother(const QString &file) const
    {
        QByteArray source;
        qint64 at = 0;
        QByteArray kept;
        return m_claimed.count(file) == 0 && read(file, source, at, kept) && source != m_source;
    }

    // The source, place and record kept in the file, its header whole; the record as long as
    // the header says (a version before summed the record too, after it).
    static bool read(const QString &name, QByteArray &source, qint64 &position, QByteArray &record)
    {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        Tvl::Util::ByteReader in(bytes);
        const QByteArray kind = in.bytes(tag.size());
        if (kind != tag && kind != summedTag)
            return false;
        position = in.i64();
        source = in.bytes(in.u32());
        const quint32 size = in.u32();
        if (kind == tag) {
            const qint64 header = in.position();
            if (!in.ok() || !in.canRead(2) || in.u16() != Tvl::Util::crc16X25(bytes.constData(), header))
                return false;
            record = in.bytes(size);
            return in.ok();
        }
        record = in.bytes(size);
        const qint64 end = in.position();
        return in.ok() && in.canRead(2) && in.u16() == Tvl::Util::crc16X25(bytes.constData(), end);
    }

    inline static const QByteArray tag = QByteArrayLiteral("TVLHWIF2");
    inline static const QByteArray summedTag = QByteArrayLiteral("TVLHWIF1");
    const QString m_first;
    const QString m_ownFile;
    // Where a record of the entry may wait: the first file, the source's own and its copy's.
    const QString m_files[3];
    QFile m_file;
    QByteArray m_source;
    const bool m_intoCopy;
    const QString m_copyName;
    const QString m_entryName;
    // Written by this run, and kept files this run completed or cleared.
    bool m_writing = false;
    std::set<QString> m_claimed;
};

// Runs its work where an exception ends the scope it was made in (a failure on its way out),
// never where the scope ends otherwise.
class OnFailure
{
public:
    explicit OnFailure(std::function<void()> work)
        : m_work(std::move(work))
        , m_exceptions(std::uncaught_exceptions())
    { }
    ~OnFailure()
    {
        if (std::uncaught_exceptions() <= m_exceptions)
            return;
        try {
            m_work();
        } catch (...) {
            // A destructor on the way out of a failure lets nothing more through.
        }
    }
    OnFailure(const OnFailure &) = delete;
    OnFailure &operator=(const OnFailure &) = delete;

private:
    std::function<void()> m_work;
    int m_exceptions;
};

// The copy an export writes beside a source: one an earlier export left there is moved
// aside first, and put back where this export fails (an exception on its way out) or leaves
// no copy of its own; it goes once this export's copy is in place. One moved aside by a killed
// export is that earlier copy. What the export moved aside is noted in the project's folder
// before the move: a file of that name the export did not make (the user's own) is never taken
// for it, nor removed, and the copy goes aside under another name.
class EarlierCopy
{
public:
    EarlierCopy(const QString &copy, const QString &note)
        : m_copy(copy)
        , m_note(note)
        , m_exceptions(std::uncaught_exceptions())
    {
        // Beside one moved aside, the copy is what a killed export left of its own, maybe half
        // made or half written: the one aside stays the earlier.
        // Only a file is a copy: anything else there is left to fail the copy, as it stands.
        m_aside = notedAside();
        m_held = !m_aside.isEmpty();
        if (!m_held)
            QFile::remove(m_note);
        const bool copyThere = QFileInfo(m_copy).isFile();
        if (m_held && copyThere) {
            m_ready = QFile::remove(m_copy);
        } else if (!m_held && copyThere) {
            m_aside = freeAside();
            if (!m_aside.isEmpty())
                noteAside();
            m_ready = m_held = !m_aside.isEmpty() && renamed(m_copy, m_aside);
            if (!m_held)
                QFile::remove(m_note);
        }
    }
    ~EarlierCopy()
    {
        // A copy that could not be moved aside is left to the export.
        if (!m_ready)
            return;
        try {
            if (std::uncaught_exceptions() > m_exceptions)
                QFile::remove(m_copy);
            if (!m_held)
                return;
            if (QFileInfo(m_copy).isFile())
                QFile::remove(m_aside);
            else
                renamed(m_aside, m_copy);
            if (!QFileInfo::exists(m_aside))
                QFile::remove(m_note);
        } catch (...) {
            // Memory run out here too: the copy aside stays, the program goes on.
        }
    }
    EarlierCopy(const EarlierCopy &) = delete;
    EarlierCopy &operator=(const EarlierCopy &) = delete;

    // False where an earlier copy lies there that could not be moved aside.
    bool ready() const { return m_ready; }

private:
    // Renamed over whatever lies at to, in one step.
    static bool renamed(const QString &from, const QString &to)
    {
        const QByteArray source = QFile::encodeName(QFileInfo(from).absoluteFilePath());
        const QByteArray target = QFile::encodeName(QFileInfo(to).absoluteFilePath());
        return ::rename(source.constData(), target.constData()) == 0;
    }

    static bool taken(const QString &path)
    {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink();
    }

    // The first name beside the copy that nothing holds.
    QString freeAside() const
    {
        const QString first = m_copy + QStringLiteral(".previous");
        if (!taken(first))
            return first;
        for (int n = 1; n < 100; ++n) {
            const QString name = first + QLatin1Char('.') + QString::number(n);
            if (!taken(name))
                return name;
        }
        return QString();
    }

    // What a file moved aside is known by: its name, size and time, which a move keeps.
    static QByteArray identity(const QString &name, const QFileInfo &file)
    {
        QByteArray bytes = noteTag;
        Tvl::Util::ByteWriter out(bytes);
        out.seek(bytes.size());
        const QByteArray utf8 = name.toUtf8();
        out.u32(quint32(utf8.size()));
        out.write(utf8);
        out.i64(file.size());
        out.i64(file.lastModified().toMSecsSinceEpoch());
        return bytes;
    }

    // Noted before the copy goes aside. Where the note cannot be written the move goes on: only
    // a kill before this export ends then leaves the earlier copy aside, kept as if the user's.
    void noteAside() const
    {
        QFile note(m_note);
        const QByteArray bytes = identity(QFileInfo(m_aside).fileName(), QFileInfo(m_copy));
        QString reason;
        const bool made = !note.exists();
        const bool opened = note.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // In the project's folder: another account of its group exports next.
        if (opened && made)
            Tvl::Util::takeFolderGroupAccess(int(note.handle()), QFileInfo(m_note).absolutePath());
        if (!opened
            || !Tvl::Util::writeWhole(note, bytes.constData(), bytes.size(), &reason)
            || !Tvl::Util::syncToDisk(note, &reason)) {
            note.close();
            QFile::remove(m_note);
        }
    }

    // The file an earlier export of this copy moved aside and noted, as it left it; none else.
    QString notedAside() const
    {
        QFile note(m_note);
        if (!note.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = note.read(4096);
        Tvl::Util::ByteReader in(bytes);
        if (in.bytes(noteTag.size()) != noteTag)
            return QString();
        const QString name = QString::fromUtf8(in.bytes(in.u32()));
        if (!in.ok() || name.isEmpty() || name.contains(QLatin1Char('/')))
            return QString();
        const QString aside = QFileInfo(m_copy).absolutePath() + QLatin1Char('/') + name;
        const QFileInfo file(aside);
        return file.isFile() && !file.isSymLink() && identity(name, file) == bytes ? aside
                                                                                : QString();
    }

    inline static const QByteArray noteTag = QByteArrayLiteral("TVLASIDE1");
    const QString m_copy;
    const QString m_note;
    QString m_aside;
    const int m_exceptions;
    bool m_ready = true;
    // An earlier copy lies aside.
    bool m_held = false;
};

// What the plan of a file's export found of a ping's record.
struct PlannedPing
{
    bool hasRecord = false;
    quint64 before = 0;
    // Steps a metre of the heights the record stores (0 where it stores them as given), and
    // of those, the steps of a beam's own height.
    int units = 0;
    int beamStep = 1;
};

// One ping's share of the work on a batch, kept for the next so that its storage is reused.
struct PingWork
{
    // The ping located in its source, then taking the edits beyond its record.
    Tvl::Data::PingResult buffer;
    QByteArray before;
    // The record as the write leaves it, and as it is kept aside before.
    QByteArray record;
    QByteArray kept;
    // What the write changes of the record, to put it back, and where.
    QByteArray changes;
    RecordsBefore::Place place;
    // The changes hold a run that comes back only from the write made whole.
    bool stepped = false;
    PlannedPing planned;
    Tvl::Sp::WrittenHeights::Heights held;
    Tvl::Sp::WrittenHeights::Verdict verdict = Tvl::Sp::WrittenHeights::Verdict::Held;
    // The record before is one a killed export kept whole, its write cut short.
    bool torn = false;
    quint64 afterSum = 0;
    // What the record holds after the write.
    Tvl::Sp::WrittenHeights::Heights heights;
};

// The end of the run of pings from begin that are worked on together: with together, up to
// the first whose place in the project's point file or record in the source does not follow
// the one before it (a ping may share them with one before it, whose notes and write it must
// follow); else the one ping.
size_t runEnd(
    const Tvl::Sp::PingBatchReader &pings, size_t begin, bool together, bool storedLocator)
{
    if (!together)
        return begin + 1;
    const auto recordOf = [storedLocator](const Tvl::Data::PingResult &ping) {
        return storedLocator ? ping.storedRecordPosition : ping.recordPosition;
    };
    size_t end = begin + 1;
    for (; end < pings.size(); ++end) {
        const Tvl::Data::PingResult &before = pings.ping(end - 1);
        const Tvl::Data::PingResult &ping = pings.ping(end);
        if (ping.recordPosition <= before.recordPosition || recordOf(ping) <= recordOf(before))
            break;
    }
    return end;
}

// work(i) for each i from begin to end: with a team on its threads and this one at once, each
// taking pings that follow one another, else here in order.
template <typename Work>
void forEachOf(size_t begin, size_t end, Tvl::Util::WorkTeam *team, const Work &work)
{
    if (team == nullptr) {
        for (size_t i = begin; i < end; ++i)
            work(i);
        return;
    }
    team->forEach(end - begin, [&](size_t i) { work(begin + i); });
}

// What a failure left of the writes into the file in hand: how many pings still hold them.
QString writtenText(qint64 left)
{
    return left == 0 ? QStringLiteral("no edit written into it")
                     : QStringLiteral("%1 ping(s) written into it before could not be put back as "
                                      "they were: an export run again writes the rest")
                           .arg(left);
}

// Threads for the work on a batch beside the caller's and those reading the batches ahead.
int teamSize()
{
    return std::max(1, std::min(12, QThread::idealThreadCount() - 2));
}

} // namespace

PointEditsExport::PointEditsExport(
    std::vector<Entry> entries, std::set<int32_t> systems, bool clone)
    : m_entries(std::move(entries))
    , m_systems(std::move(systems))
    , m_clone(clone)
{ }

QString PointEditsExport::cloneFilePath(const QString &path)
{
    const QFileInfo info(path);
    return info.path() + QStringLiteral("/EDIT_") + info.fileName();
}

QStringList PointEditsExport::recordsKeptAside(const QStringList &writtenPaths)
{
    // Each folder listed once: a project's folder holds some files for each of thousands.
    std::map<QString, std::set<QString>> written;
    for (const QString &path : writtenPaths) {
        const QFileInfo info(path);
        written[info.absolutePath()].insert(info.fileName());
    }
    const QString end = QStringLiteral(".inflight");
    const auto isHex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    };
    QStringList kept;
    for (const auto &[path, names] : written) {
        const QDir folder(path);
        for (const QString &name :
            folder.entryList({ QLatin1Char('*') + end }, QDir::Files | QDir::Hidden | QDir::System)) {
            if (!name.endsWith(end))
                continue;
            // The first file, or a file of its own: a dot and 16 hex digits before the end.
            QString stem = name.left(name.size() - end.size());
            if (names.count(stem) == 0 && stem.size() > 17 && stem.at(stem.size() - 17) == QLatin1Char('.')
                && std::all_of(stem.end() - 16, stem.end(), isHex))
                stem.chop(17);
            if (names.count(stem) > 0)
                kept << folder.filePath(name);
        }
    }
    return kept;
}

bool PointEditsExport::run(ProjectManagement &project, Tvl::Util::IProgress *progress)
{
    m_current = nullptr;
    m_currentLeft = 0;
    // Reading the pings may fail on a thread reading ahead as on this one (memory run out, a
    // file the system stops giving): the export fails with it, the program goes on. The file
    // in hand is closed on the way out, its records written so far put back as they were (a
    // copy beside it as it was before); the files before it stay exported.
    QString why;
    try {
        return exportFiles(project, progress);
    } catch (const std::bad_alloc &) {
        why = QStringLiteral("the computer ran out of memory");
    } catch (const std::exception &e) {
        why = QString::fromLocal8Bit(e.what());
    } catch (...) {
        why = QStringLiteral("an unknown error");
    }
    if (m_current == nullptr) {
        m_messages << QStringLiteral("Export of Edits stopped: ") + why;
        return false;
    }
    m_messages << m_currentPath + QStringLiteral(" - Reading the project's pings failed (") + why
            + QStringLiteral("), ") + writtenText(m_currentLeft)
            + QStringLiteral("; the export ended there.");
    // The files after it are named: none of them was exported.
    for (auto later = m_entries.begin() + (m_current - m_entries.data()) + 1;
         later != m_entries.end(); ++later)
        m_messages << later->path + QStringLiteral(" - Not exported: the export ended before it");
    // The project's own reads start afresh, as after a file exported whole.
    project.fileCache().open(m_current->fileId, QString());
    return false;
}

bool PointEditsExport::exportFiles(ProjectManagement &project, Tvl::Util::IProgress *progress)
{
    using Tvl::Decode::IPointExporter;
    // The export reads the project's point files: edits one refused are written first where it
    // takes them now, and those it still refuses are named, never exported as if not made.
    // Those dropped there (their file replaced or gone) are told here, or nowhere.
    if (project.holdsRefusedEdits()) {
        project.commitPointEdits(false, 0, QString());
        const QString dropped = project.droppedPointEditsNotice();
        if (!dropped.isEmpty())
            m_messages << dropped;
    }
    const std::map<qint32, qint64> held = project.heldEditCounts();
    Tvl::Sp::Index &index = project.getIndex();
    const ProjectManagement::NarrowedSystems narrowed(project, systemsOutside(index, m_systems));

    const int n = int(m_entries.size());
    int handled = 0;
    for (const Entry &entry : m_entries) {
        QString path = entry.path;
        m_current = &entry;
        m_currentPath = path;
        m_currentLeft = 0;
        const auto heldHere = held.find(entry.fileId);
        if (heldHere != held.end() && heldHere->second > 0 && index.find(entry.fileId) != index.end())
            m_messages << path
                    + QStringLiteral(" - %1 point edit(s) the project holds are not in what was "
                                     "exported: the project's point file %2 did not take them "
                                     "yet. Once it does, save the project and export again.")
                          .arg(heldHere->second)
                          .arg(QDir::toNativeSeparators(
                              index.getFilePath(index.find(entry.fileId))));
        if (index.find(entry.fileId) == index.end()) {
            m_messages << path + QStringLiteral(" - Spatial Index Not Found");
            ++handled;
            continue;
        }
        if (!QFileInfo::exists(path)) {
            m_messages << path + QStringLiteral(" - File Does Not Exist");
            ++handled;
            continue;
        }
        if (offsetsWrapIn(path, entry.fileKind)) {
            m_messages << path
                    + QStringLiteral(" - Larger than 4 GiB: the project does not hold where "
                                     "its pings lie, no edit written");
            ++handled;
            continue;
        }
        Tvl::Sp::FileQueryResults found;
        const bool hasPings = index.readPingsOfFile(found, entry.fileId) && !found.empty();
        const Tvl::Sp::PingQuery query = toPingQuery(found);
        bool storedLocator = !isOwnResultKind(entry.fileKind);
        if (!storedLocator && hasPings) {
            const OwnLocator locator = ownResultLocator(path, query, project.fileCache());
            if (locator == OwnLocator::Unknown) {
                m_messages << path
                        + QStringLiteral(" - The project's pings are not where this file "
                                         "holds them, no edit written");
                ++handled;
                continue;
            }
            storedLocator = locator == OwnLocator::Stored;
        }
        // What earlier exports wrote is in the source's records, and so in every copy of it,
        // wherever it lies: each ping is judged by its record.
        const bool keepsWritten = shiftsStoredHeights(entry.fileKind);
        const QString writtenPath
            = Tvl::Sp::WrittenHeights::pathFor(index.getFilePath(index.find(entry.fileId)));
        Tvl::Sp::WrittenHeights written;
        if (keepsWritten && !written.load(writtenPath)) {
            m_messages << path
                    + QStringLiteral(" - What earlier exports wrote into it cannot be read from ")
                    + writtenPath + QStringLiteral(", no edit written");
            ++handled;
            continue;
        }
        // Heights an earlier version kept without a checksum belong to the file it wrote: one
        // last changed right before it kept them (or a copy with that time).
        const bool unplacedBelong = keepsWritten && written.hasUnplaced()
            && written.unplacedBelongTo(QFileInfo(path).lastModified().toUTC());
        // A copy beside the source (a LAS file's edits always go to one) is this export's once
        // it ends; a failure leaves the one there before, or none.
        std::optional<EarlierCopy> earlierCopy;
        if (m_clone || isLasKind(entry.fileKind)) {
            earlierCopy.emplace(cloneFilePath(path), writtenPath + QStringLiteral(".aside"));
            if (!earlierCopy->ready()) {
                m_messages << path + QStringLiteral(" - Failed Creation of Clone File ")
                        + cloneFilePath(path);
                ++handled;
                continue;
            }
        }
        if (m_clone && !isLasKind(entry.fileKind)) {
            const QString clone = cloneFilePath(path);
            if (!Tvl::Util::copyFile(path, clone, true)) {
                m_messages << path + QStringLiteral(" - Failed Creation of Clone File ") + clone;
                ++handled;
                continue;
            }
            Tvl::Util::setFileReadOnly(clone, false);
            path = clone;
            m_currentPath = path;
        }
        if (!hasPings) {
            ++handled;
            continue;
        }
        std::unique_ptr<IPointExporter> exporter
            = Tvl::Decode::createPointExporter(entry.fileKind, index.getProjectCrs());
        if (!exporter) {
            m_messages << path + QStringLiteral(" - Failed to load Exporter");
            continue;
        }
        const QString setupError = exporter->checkAccess();
        if (!setupError.isEmpty()) {
            m_messages << setupError;
            return false;
        }
        if (!exporter->open(path, IPointExporter::ModeUpdate, IPointExporter::SelectAll, true)) {
            m_messages << path + QStringLiteral(" - Failed to Load");
            ++handled;
            continue;
        }
        using Tvl::Sp::WrittenHeights;
        // Each file's share of the bar: the plan's pass its first half, where there is one.
        const auto askedToCancel = [&](int filePercent) {
            const int percent = n > 0 ? (100 * handled + filePercent) / n : 100;
            return progress != nullptr && progress->setProgress(percent);
        };
        const auto cancel = [&] {
            m_messages << QStringLiteral("Operation cancelled")
                    + (handled > 0 ? QStringLiteral(", %1 file(s) exported.").arg(handled)
                                   : QStringLiteral("."));
            exporter->close(IPointExporter::CloseCancelled);
        };
        const auto reportCancelled = [&](int filePercent) {
            if (!askedToCancel(filePercent))
                return false;
            cancel();
            return true;
        };
        // Each batch of pings is read beside the work on the one before. Where the exporter
        // reads its records by place, the pings of a batch that share no record are read,
        // judged and updated on several threads at once; otherwise one ping at a time, in
        // order, as the exporter has always taken them. A file of no more than a batch is
        // not worth the threads: a project of many short lines would pay for them per file.
        qint64 records = 0;
        for (const Tvl::Sp::PingQueryFile &file : query)
            records += qint64(file.records.size());
        const bool together = exporter->readsRecordsConcurrently()
            && records > qint64(Tvl::Sp::PingBatchReader::batchSize);
        std::vector<PingWork> work(together ? Tvl::Sp::PingBatchReader::batchSize : 1);
        // Each ping's record read and judged once; the state the write will leave it in is
        // noted, and kept on disk before a byte of the file changes, so that however the
        // export ends, every record is a state the project knows.
        std::vector<PlannedPing> plan;
        RecordInFlight inFlight(writtenPath, path, entry.path);
        if (keepsWritten) {
            int changed = 0;
            int unplaced = 0;
            int retired = 0;
            // A record an export killed while writing it left part old, part new is written
            // whole, as that export was writing it, before any other.
            const std::vector<RecordInFlight::Left> left = inFlight.left();
            std::vector<std::pair<Tvl::Data::PingResult, QByteArray>> torn;
            Tvl::Sp::PingBatchReader pings(query, project.fileCache(), together);
            const std::unique_ptr<Tvl::Util::WorkTeam> team
                = together ? std::make_unique<Tvl::Util::WorkTeam>(teamSize()) : nullptr;
            while (pings.next()) {
                for (size_t begin = 0, end = 0; begin < pings.size(); begin = end) {
                    end = runEnd(pings, begin, together, storedLocator);
                    // Each ping judged by what the pings of the runs before it noted.
                    forEachOf(begin, end, team.get(), [&](size_t i) {
                        PingWork &w = work[i];
                        const Tvl::Data::PingResult &ping = pings.ping(i);
                        const Tvl::Data::PingResult &source = sourcePing(ping, storedLocator, w.buffer);
                        w.before = exporter->recordOf(source);
                        w.record = QByteArray();
                        w.torn = false;
                        w.planned = PlannedPing();
                        w.planned.hasRecord = !w.before.isEmpty();
                        w.verdict = WrittenHeights::Verdict::Held;
                        if (!w.planned.hasRecord)
                            return;
                        w.planned.before = WrittenHeights::checksumOf(w.before);
                        for (const RecordInFlight::Left &kept : left) {
                            if (!kept.ofSource || ping.recordPosition != kept.position
                                || kept.record.size() != w.before.size())
                                continue;
                            WrittenHeights::Heights held;
                            const auto known = [&](quint64 checksum) {
                                return written.judge(ping.recordPosition, checksum, false, held)
                                    == WrittenHeights::Verdict::Held;
                            };
                            const quint64 keptSum = WrittenHeights::checksumOf(kept.record);
                            if (!known(w.planned.before) && known(keptSum)) {
                                w.torn = true;
                                w.before = kept.record;
                                w.planned.before = keptSum;
                                break;
                            }
                        }
                        w.verdict = written.judge(
                            ping.recordPosition, w.planned.before, unplacedBelong, w.held);
                        if (w.verdict != WrittenHeights::Verdict::Held)
                            return;
                        const IPointExporter::HeightSteps steps
                            = exporter->heightStepsOf(source, w.before);
                        w.planned.units = steps.unitsPerMetre;
                        w.planned.beamStep = steps.beamStep;
                        // One copy of the ping, located in the source, takes the edits beyond
                        // the record, and the update is made to the bytes read.
                        if (&source != &w.buffer)
                            copyAsSource(ping, storedLocator, w.buffer);
                        WrittenHeights::setBeyond(ping, w.held, w.buffer, steps.unitsPerMetre, steps.beamStep);
                        w.record = exporter->updatedRecordFrom(w.buffer, w.before);
                        // The notes come with the write.
                        exporter->takeUpdateNotes();
                        if (w.record.isEmpty())
                            return;
                        // A record the write leaves as it is keeps its checksum.
                        w.afterSum = w.record == w.before ? w.planned.before
                                                          : WrittenHeights::checksumOf(w.record);
                        w.heights = WrittenHeights::afterWrite(
                            ping, w.held, w.buffer, steps.unitsPerMetre, steps.beamStep);
                    });
                    for (size_t i = begin; i < end; ++i) {
                        const PingWork &w = work[i];
                        const Tvl::Data::PingResult &ping = pings.ping(i);
                        if (w.torn) {
                            Tvl::Data::PingResult buffer;
                            torn.emplace_back(sourcePing(ping, storedLocator, buffer), w.before);
                        }
                        changed += w.verdict == WrittenHeights::Verdict::Changed ? 1 : 0;
                        unplaced += w.verdict == WrittenHeights::Verdict::Unplaced ? 1 : 0;
                        retired += w.verdict == WrittenHeights::Verdict::Retired ? 1 : 0;
                        if (!w.record.isEmpty())
                            written.note(ping.recordPosition, w.planned.before, w.held,
                                w.afterSum, w.heights, w.planned.units);
                        plan.push_back(w.planned);
                        // Nothing is written yet: a cancel leaves the file as it was.
                        if (reportCancelled(pings.progress(i) / 2))
                            return false;
                    }
                }
            }
            // A record changed by another program no longer holds what was written into it,
            // nor what it held before: an edit written there again could be lost or doubled.
            if (changed > 0 || unplaced > 0 || retired > 0) {
                exporter->close(IPointExporter::CloseCancelled);
                if (changed > 0)
                    m_messages << path
                            + QStringLiteral(" - %1 ping(s) whose heights an earlier export wrote "
                                             "were changed since by another program, no edit "
                                             "written")
                                  .arg(changed);
                if (unplaced > 0)
                    m_messages << path
                            + QStringLiteral(" - %1 ping(s) hold heights that an earlier version "
                                             "wrote without noting into which file, and this "
                                             "file is not shown to be it, no edit written")
                                  .arg(unplaced);
                if (retired > 0)
                    m_messages << path
                            + QStringLiteral(" - %1 ping(s) were last written too many exports ago "
                                             "for what they hold to be known, the file is left "
                                             "as it is")
                                  .arg(retired);
                ++handled;
                continue;
            }
            QString error;
            if (!written.save(writtenPath, &error)) {
                exporter->close(IPointExporter::CloseCancelled);
                m_messages << path
                        + QStringLiteral(" - The heights about to be written cannot be kept, "
                                         "no edit written: ")
                        + error;
                // This file alone: the next may keep its own where this one could not.
                ++handled;
                continue;
            }
            const auto failed = std::find_if(torn.begin(), torn.end(), [&](const auto &cut) {
                return !exporter->writeRecord(cut.first, cut.second);
            });
            if (failed != torn.end()) {
                exporter->close(IPointExporter::CloseCancelled);
                m_messages << path + QStringLiteral(" - Ping ")
                        + QString::number(failed->first.pingNumber) + QStringLiteral(" failed");
                ++handled;
                continue;
            }
            // A copy of a torn source is completed too, and leaves the kept record to it. A record
            // kept for a path where no file lies any more is cleared whether or not it was
            // needed here (no other run could claim it), but by an export into a copy only where
            // it was a copy's: the source's, moved, waits for the export in place.
            for (const RecordInFlight::Left &kept : left) {
                if (kept.claimable)
                    inFlight.claim(kept);
            }
        }
        if (!exporter->holdsPointStates())
            m_messages << path
                    + QStringLiteral(" - Format Holds No Point States, Only Heights Written");
        // Written into the source itself, each record is kept as it was first, and put back
        // should the export fail part way (memory run out on a reading thread): the source is
        // then as it was. The pings written without their record known are said to stay.
        const bool intoSource = !earlierCopy.has_value();
        const bool keepsBefore = intoSource && m_keepsRecordsBefore;
        RecordsBefore recordsBefore(writtenPath + QStringLiteral(".before"));
        qint64 unknownBefore = 0;
        const auto putBack = [&] {
            return unknownBefore + recordsBefore.putBack([&](const RecordsBefore::Kept &kept) {
                Tvl::Data::PingResult at;
                at.recordPosition = kept.place.at;
                at.recordLength = kept.place.length;
                // The bytes the write changed, put back onto what the file holds now.
                QByteArray record = kept.whole() ? QByteArray() : exporter->recordOf(at);
                if (!kept.restore(record))
                    return false;
                // Kept aside as a write is: a kill inside it leaves a record the next export
                // completes.
                if (keepsWritten)
                    inFlight.keep(inFlight.encoded(kept.place.ping, record));
                return exporter->writeRecord(at, record);
            });
        };
        const OnFailure putBackOnFailure([&] { m_currentLeft = putBack(); });
        QString beforeUnkept;
        Tvl::Sp::PingBatchReader pings(query, project.fileCache(), together);
        size_t p = 0;
        int unkept = 0;
        const auto sayUnkept = [&] {
            if (unkept > 0)
                m_messages << path
                        + QStringLiteral(" - %1 ping(s) written without a copy of their record "
                                         "kept aside first (%2 could not be written): a kill "
                                         "inside their write would have left them part written")
                              .arg(unkept)
                              .arg(inFlight.fileName());
        };
        // The run in hand: where it begins in the batch and in the plan.
        size_t runBegin = 0;
        size_t runPlanned = 0;
        const auto make = [&](size_t i) {
            PingWork &w = work[i];
            const Tvl::Data::PingResult &ping = pings.ping(i);
            const size_t at = runPlanned + (i - runBegin);
            w.planned.hasRecord = keepsWritten && at < plan.size() && plan[at].hasRecord;
            w.record = QByteArray();
            w.kept = QByteArray();
            w.before = QByteArray();
            w.changes = QByteArray();
            w.stepped = false;
            // What the write changes, as the record holds it before: all of it where the write
            // is made by the exporter, unseen.
            const auto keepChanges = [&](const Tvl::Data::PingResult &target) {
                w.place = { ping.recordPosition, target.recordPosition, target.recordLength };
                if (keepsBefore && !w.before.isEmpty())
                    w.changes = RecordsBefore::changesOf(w.place, w.before, w.record, &w.stepped);
            };
            if (!w.planned.hasRecord) {
                const Tvl::Data::PingResult &target = sourcePing(ping, storedLocator, w.buffer);
                if (keepsBefore)
                    w.before = exporter->recordOf(target);
                keepChanges(target);
                return;
            }
            // The record takes what the project holds beyond the state it is in.
            WrittenHeights::Heights held;
            written.judge(ping.recordPosition, plan[at].before, unplacedBelong, held);
            copyAsSource(ping, storedLocator, w.buffer);
            WrittenHeights::setBeyond(ping, held, w.buffer, plan[at].units, plan[at].beamStep);
            // A record written as bytes is kept aside first; a format that writes its
            // records otherwise writes them itself. Its bytes before are read also for a copy:
            // a write cut short is written back with them.
            w.before = exporter->recordOf(w.buffer);
            w.record = w.before.isEmpty() ? exporter->updatedRecordOf(w.buffer)
                                          : exporter->updatedRecordFrom(w.buffer, w.before);
            if (!w.record.isEmpty())
                w.kept = inFlight.encoded(ping.recordPosition, w.record);
            keepChanges(w.buffer);
        };
        // False when cancelled.
        const auto write = [&](size_t i) {
            const PingWork &w = work[i];
            const Tvl::Data::PingResult &ping = pings.ping(i);
            const Tvl::Data::PingResult &target
                = w.planned.hasRecord || storedLocator ? w.buffer : ping;
            // A write that leaves the record as it is needs nothing put back.
            if (!recordsBefore.keep(w.changes, &beforeUnkept))
                return false;
            const bool kept = !w.record.isEmpty() && inFlight.keep(w.kept);
            unkept += !w.record.isEmpty() && !kept ? 1 : 0;
            // A record not written as made (a write cut short, or made by the exporter) may
            // hold a stepped run neither as it was nor as made: it is kept whole after it too,
            // and so put back first.
            bool asMade = false;
            const auto keptWhole = [&] {
                return !w.stepped
                    || recordsBefore.keep(
                        RecordsBefore::changesOf(w.place, w.before, QByteArray()), &beforeUnkept);
            };
            bool ok = false;
            bool cutShort = false;
            try {
                ok = kept && (asMade = exporter->writeRecord(target, w.record));
                // A write that failed part way is written back as the record was, not made
                // again by the exporter from what it left: that would move each field written
                // a second time. One that changed nothing (a format whose records are not
                // written as bytes) leaves the record to the exporter.
                cutShort = kept && !ok && !w.before.isEmpty() && exporter->recordOf(target) != w.before;
                if (!ok && !cutShort)
                    ok = exporter->updatePing(target);
            } catch (...) {
                keptWhole();
                throw;
            }
            if (!asMade && !keptWhole())
                return false;
            if (cutShort)
                exporter->writeRecord(target, w.before);
            unknownBefore += ok && keepsBefore && w.before.isEmpty() ? 1 : 0;
            if (!ok) {
                m_messages << path + QStringLiteral(" - Ping ") + QString::number(ping.pingNumber)
                        + QStringLiteral(" failed");
            }
            for (const QString &note : exporter->takeUpdateNotes())
                m_messages << path + QStringLiteral(" - ") + note;
            ++p;
            const int read = pings.progress(i);
            return !askedToCancel(keepsWritten ? 50 + read / 2 : read);
        };
        size_t chunkBegin = 0;
        const std::function<void(size_t)> makeChunk = [&](size_t k) { make(chunkBegin + k); };
        // After the work it runs, so that a run left running ends before the work goes.
        // A few threads keep up with the writes, which are this thread's alone.
        const std::unique_ptr<Tvl::Util::WorkTeam> team
            = together ? std::make_unique<Tvl::Util::WorkTeam>(std::min(3, teamSize())) : nullptr;
        // The records of a run are made a chunk ahead of the one being written, on the team's
        // threads: the run's pings lie in other records than those being written.
        constexpr size_t chunk = 64;
        bool cancelled = false;
        while (!cancelled && pings.next()) {
            for (size_t end = 0; !cancelled && runBegin < pings.size(); runBegin = end) {
                end = runEnd(pings, runBegin, together, storedLocator);
                runPlanned = p;
                if (!team) {
                    make(runBegin);
                    cancelled = !write(runBegin);
                    continue;
                }
                chunkBegin = runBegin;
                team->forEach(std::min(chunk, end - runBegin), makeChunk);
                for (size_t from = runBegin; from < end && !cancelled;) {
                    const size_t to = std::min(from + chunk, end);
                    if (to < end) {
                        chunkBegin = to;
                        team->start(std::min(chunk, end - to), makeChunk);
                    }
                    for (size_t i = from; i < to && !cancelled; ++i)
                        cancelled = !write(i);
                    if (to < end)
                        team->wait();
                    from = to;
                }
            }
            runBegin = 0;
        }
        if (!beforeUnkept.isEmpty()) {
            // Nothing more is written into this file where what it changes cannot be put back;
            // the next file keeps its own records.
            m_messages << path
                    + QStringLiteral(" - The records about to be written cannot be kept as they "
                                     "were first (%1), %2")
                          .arg(beforeUnkept, writtenText(putBack()));
            exporter->close(IPointExporter::CloseCancelled);
            inFlight.finish();
            project.fileCache().open(entry.fileId, QString());
            ++handled;
            continue;
        }
        if (cancelled) {
            // The pings written so far stay written, and are known already; the file closes
            // once no record is being made from it.
            cancel();
            sayUnkept();
            inFlight.finish();
            return false;
        }
        sayUnkept();
        // Pings the project's point file did not give (another program removed or replaced it)
        // take their edits nowhere: said, not passed over as a success.
        size_t held = 0;
        for (const Tvl::Sp::PingQueryFile &file : query) {
            for (const Tvl::Sp::PingQueryRecord &record : file.records)
                held += record.recordLength > 0 ? 1 : 0;
        }
        if (p < held)
            m_messages << path
                    + QStringLiteral(" - %1 ping(s) could not be read from the project's point "
                                     "file %2, their edits not written")
                          .arg(held - p)
                          .arg(QDir::toNativeSeparators(
                              index.getFilePath(index.find(entry.fileId))));
        // The project's own reads must not see what the cache held before; its edits and
        // their undo find the file again by the path it keeps.
        project.fileCache().open(entry.fileId, QString());
        if (!exporter->close(IPointExporter::CloseNormal))
            m_messages << path + QStringLiteral(" - Closing the file reported an error");
        inFlight.finish();
        ++handled;
    }
    return m_messages.isEmpty();
}

QString PointEditsExport::resultText(bool ok, const QStringList &messages)
{
    if (ok)
        return QStringLiteral("Export of Edits was successful.");
    QString text = QStringLiteral("Export of Edits finished with errors:");
    const int shown = std::min(20, int(messages.size()));
    for (int i = 0; i < shown; ++i)
        text += QLatin1Char('\n') + messages.at(i);
    if (messages.size() > shown)
        text += QStringLiteral("\n+ %1 more.").arg(messages.size() - shown);
    return text;
}

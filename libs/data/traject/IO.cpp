/*
 * Reads and writes trajectory files made of a fixed-size header and length-prefixed records for
 * file names, positions and motions. Opening either maps a file for reading or prepares a
 * replacement for writing, and read() or write() then works on what was left in m_input or
 * m_output. Reading walks the records by their own lengths instead of trusting the header's
 * counts. Writing sorts the trajectory, merges both lists by time and commits at the end. The
 * order of calls in each reader and writer pair is the byte layout, so the two must change
 * together.
 */
#include "data/traject/IO.h"

#include "data/traject/Trajectory.h"
#include "data/traject/TrajectoryFormats.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/FileReplacement.h"
#include "util/IProgress.h"
#include "util/MappedFile.h"
#include "util/MappedRecords.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Tvl::Traject {

namespace {

constexpr char fileTag[8] = { 'T', 'V', 'L', ' ', 'T', 'R', 'J', '\0' };
constexpr quint8 minorVersion = 1;
constexpr quint8 majorVersion = 2;
// The text starts where the fixed fields end: 8 for the tag, 4 for the size, 2 for the versions,
// 24 for each list's count and times, 16 for four integers and 24 for the origin make 102.
constexpr int crsOffset = 102;
// A 4-byte length, which counts this head as well, and a 1-byte type.
constexpr int recordHeadSize = 5;

constexpr quint8 typeMotionOld = 2;
constexpr quint8 typePosition = 3;
constexpr quint8 typeFileNames = 4;
constexpr quint8 typeMotion = 5;
// Record sizes include the head: 5 + 12 bytes of integers + 5 doubles + 11 floats = 101.
constexpr int positionSize = 101;
constexpr int motionSize = 53;
// Two floats less than the current motion record, heave and dHeave: 53 - 8 = 45.
constexpr int motionOldSize = 45;
// The head, a 4-byte count and 200 zero bytes; the entries follow behind.
constexpr int fileNameBlockSize = 209;
constexpr int fileNameEntrySize = 260;

// Written out whenever this much has gathered.
constexpr int writeChunk = 1 << 20;

// The decoded header, from which open() fills its FileInfo and read() the trajectory's settings.
struct Header
{
    bool tagged = false; // begins with the file tag
    quint8 majorVersion = 0; // 0: not recognised
    qint64 motionCount = 0;
    double firstMotionTime = 0.0;
    double lastMotionTime = 0.0;
    qint64 positionCount = 0;
    double firstPositionTime = 0.0;
    double lastPositionTime = 0.0;
    qint32 sourceFormat = 0;
    qint32 coordinateState = 0;
    qint32 crsKind = 0;
    qint32 vehicleId = 0;
    Math::Point3D origin;
    QString crsText;

    bool isRecognised() const { return majorVersion != 0; }
};

// A header of zeros when the file is too short, has another tag or a newer major version.
Header parseHeader(const Util::MappedFile &file)
{
    Header h;
    // A file of exactly the header's size is refused too, as it holds no record.
    if (file.size() <= IO::headerSize)
        return h;
    const char *data = reinterpret_cast<const char *>(file.begin());
    if (std::memcmp(data, fileTag, sizeof fileTag) != 0)
        return h;
    Util::ByteReader reader(data, IO::headerSize);
    // Skips the header size and the minor version in front of the major version, so a newer minor
    // version alone does not keep a file from being read.
    reader.seek(13);
    const quint8 major = reader.u8();
    if (major > majorVersion)
        return h;
    h.tagged = true;
    h.majorVersion = major;
    h.motionCount = reader.i64();
    h.firstMotionTime = reader.f64();
    h.lastMotionTime = reader.f64();
    h.positionCount = reader.i64();
    h.firstPositionTime = reader.f64();
    h.lastPositionTime = reader.f64();
    h.sourceFormat = reader.i32();
    h.coordinateState = reader.i32();
    h.crsKind = reader.i32();
    h.vehicleId = reader.i32();
    h.origin.x = reader.f64();
    h.origin.y = reader.f64();
    h.origin.z = reader.f64();
    reader.seek(crsOffset);
    // The text ends at a zero unit or, if it fills the field, at the end of the header.
    while (reader.remaining() >= 2) {
        const quint16 unit = reader.u16();
        if (unit == 0)
            break;
        h.crsText.append(QChar(unit));
    }
    return h;
}

// Up to maxUnits UTF-16 units of the text, never half a surrogate pair.
int storedLength(const QString &text, int maxUnits)
{
    // With maxUnits 4, three letters followed by a surrogate pair make 5 units; the fourth is a
    // high surrogate, so 3 are stored.
    int n = std::min<int>(text.size(), maxUnits);
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    return n;
}

// The number of units must not exceed the text's size, as each one is read by index.
void writeUtf16(Util::ByteWriter &writer, const QString &text, int units)
{
    for (int i = 0; i < units; ++i)
        writer.u16(text.at(i).unicode());
}

// Stops right behind a zero unit and not at the end of the field, so the caller has to seek to
// whatever comes next.
QString readUtf16(Util::ByteReader &reader, int maxUnits)
{
    QString text;
    for (int i = 0; i < maxUnits; ++i) {
        const quint16 unit = reader.u16();
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

// The first and last times come from the ends of the lists, so these must be sorted already. The
// array starts as zeros, which end the text and fill the rest. The text must fit its field, which
// write() checks beforehand.
QByteArray headerBytes(const Trajectory &t, const QString &crsText)
{
    QByteArray bytes(IO::headerSize, '\0');
    Util::ByteWriter w(bytes);
    w.write(fileTag, sizeof fileTag);
    w.u32(IO::headerSize);
    w.u8(minorVersion);
    w.u8(majorVersion);
    w.i64(static_cast<qint64>(t.motions.size()));
    w.f64(t.motions.empty() ? 0.0 : t.motions.front().time);
    w.f64(t.motions.empty() ? 0.0 : t.motions.back().time);
    w.i64(static_cast<qint64>(t.positions.size()));
    w.f64(t.positions.empty() ? 0.0 : t.positions.front().time);
    w.f64(t.positions.empty() ? 0.0 : t.positions.back().time);
    w.i32(t.sourceFormat);
    w.i32(t.coordinateState);
    w.i32(t.crs.kind);
    w.i32(t.vehicleId);
    w.f64(t.origin.x);
    w.f64(t.origin.y);
    w.f64(t.origin.z);
    w.seek(crsOffset);
    writeUtf16(w, crsText, crsText.size());
    return bytes;
}

void appendFileNames(QByteArray &out, const std::map<qint32, QString> &names)
{
    const qint64 n = static_cast<qint64>(names.size());
    Util::ByteWriter w(out);
    // Moves behind the header, which would otherwise be overwritten.
    w.seek(out.size());
    // Two names give 209 + 2 * 260 = 729. Without names the block is still written, with a count
    // of 0.
    w.u32(static_cast<quint32>(fileNameBlockSize + fileNameEntrySize * n));
    w.u8(typeFileNames);
    w.i32(static_cast<qint32>(n));
    w.zeros(fileNameBlockSize - 9);
    for (const auto &entry : names) {
        const qint64 start = w.position();
        w.i32(entry.first);
        writeUtf16(w, entry.second, storedLength(entry.second, IO::maxFileNameUnits));
        // Pads to the full entry size whatever the name's length, because the reader finds entry i
        // by multiplication.
        w.zeros(start + fileNameEntrySize - w.position());
    }
}

// Must write exactly the length announced in its first field: a field added without raising
// positionSize would make a reader look for the next record inside this one.
void appendPosition(Util::ByteWriter &w, const Position &p)
{
    w.u32(positionSize);
    w.u8(typePosition);
    w.i16(p.fileNumber);
    w.i16(p.section);
    w.i16(p.quality);
    w.u32(p.flags);
    w.i16(p.rejectCode);
    w.f64(p.time);
    w.f64(p.x);
    w.f64(p.y);
    w.f64(p.dx);
    w.f64(p.dy);
    w.f32(p.z);
    w.f32(p.dz);
    w.f32(p.secondHeight);
    w.f32(p.extra1);
    w.f32(p.extra2);
    w.f32(p.extra3);
    w.f32(p.extra4);
    w.f32(p.extra5);
    w.f32(p.sigmaX);
    w.f32(p.sigmaY);
    w.f32(p.sigmaZ);
}

void appendMotion(Util::ByteWriter &w, const Motion &m)
{
    w.u32(motionSize);
    w.u8(typeMotion);
    w.i16(m.attr0);
    w.i16(m.attr1);
    w.i16(m.attr2);
    w.i16(m.attr3);
    w.f64(m.time);
    w.f32(m.pitch);
    w.f32(m.roll);
    w.f32(m.heave);
    w.f32(m.heading);
    w.f32(m.dPitch);
    w.f32(m.dRoll);
    w.f32(m.dHeading);
    w.f32(m.dHeave);
}

// Expects the reader right behind the record head and 96 more bytes to be there; read() checks the
// length first.
Position readPosition(Util::ByteReader &r)
{
    Position p;
    p.fileNumber = r.i16();
    p.section = r.i16();
    p.quality = r.i16();
    p.flags = r.u32();
    p.rejectCode = r.i16();
    p.time = r.f64();
    p.x = r.f64();
    p.y = r.f64();
    p.dx = r.f64();
    p.dy = r.f64();
    p.z = r.f32();
    p.dz = r.f32();
    p.secondHeight = r.f32();
    p.extra1 = r.f32();
    p.extra2 = r.f32();
    p.extra3 = r.f32();
    p.extra4 = r.f32();
    p.extra5 = r.f32();
    p.sigmaX = r.f32();
    p.sigmaY = r.f32();
    p.sigmaZ = r.f32();
    return p;
}

// The earlier layout has no heave.
Motion readMotion(Util::ByteReader &r, bool withHeave)
{
    // For the earlier layout heave and dHeave keep the defaults of Motion.
    Motion m;
    m.attr0 = r.i16();
    m.attr1 = r.i16();
    m.attr2 = r.i16();
    m.attr3 = r.i16();
    m.time = r.f64();
    m.pitch = r.f32();
    m.roll = r.f32();
    if (withHeave)
        m.heave = r.f32();
    m.heading = r.f32();
    m.dPitch = r.f32();
    m.dRoll = r.f32();
    m.dHeading = r.f32();
    if (withHeave)
        m.dHeave = r.f32();
    return m;
}

void readFileNames(Util::ByteReader &r, qint64 recordLength, std::map<qint32, QString> &names)
{
    // A later names record replaces an earlier one instead of adding to it.
    names.clear();
    const qint32 declared = r.i32();
    const qint64 room = (recordLength - fileNameBlockSize) / fileNameEntrySize;
    // The declared count is held to what the record can contain: a length of 729 has room for (729
    // - 209) / 260 = 2 entries, so 1000 becomes 2, and a negative count becomes 0.
    const qint64 count = std::max<qint64>(0, std::min<qint64>(declared, room));
    // The reader now stands 9 bytes into the record. Going back over them gives the record's
    // start, from which the entries are measured.
    const qint64 first = r.position() - recordHeadSize - 4 + fileNameBlockSize;
    for (qint64 i = 0; i < count; ++i) {
        r.seek(first + i * fileNameEntrySize);
        const qint32 number = r.i32();
        names[number] = readUtf16(r, IO::maxFileNameUnits);
    }
}

// The result 0 marks an unknown type, which read() passes over without decoding.
int minimumRecordLength(quint8 type)
{
    switch (type) {
    case typeMotionOld:
        return motionOldSize;
    case typePosition:
        return positionSize;
    case typeFileNames:
        return fileNameBlockSize;
    case typeMotion:
        return motionSize;
    default:
        return 0;
    }
}

} // namespace

IO::IO() = default;

IO::~IO()
{
    close();
}

bool IO::readFile(const QString &path, Trajectory &trajectory, ReadCheck *check,
    Util::IProgress *progress, QString *error)
{
    IO io;
    // Stays false when the header is refused; otherwise the two zero bounds below ask for all
    // times.
    bool read = false;
    // read() clears the trajectory once the file is open.
    if (io.open(path, true).valid)
        read = io.read(trajectory, 0.0, 0.0, progress);
    if (check != nullptr)
        *check = io.readCheck();
    if (error != nullptr)
        *error = io.readError();
    return read;
}

QString IO::fileSuffix() const
{
    return QStringLiteral("tvltrj");
}

FileInfo IO::open(const QString &path, bool forReading)
{
    close();
    m_error.clear();
    FileInfo info;
    if (!forReading) {
        auto file = std::make_unique<Util::FileReplacement>(path);
        if (file->open()) {
            // Kept only once it is open, so after a failure write() finds no output and says so.
            m_output = std::move(file);
            info.valid = true;
        } else {
            m_error = file->errorString();
        }
        return info;
    }

    auto input = std::make_unique<Util::MappedFile>();
    input->setThreshold(Util::MappedFile::defaultThreshold);
    if (!input->open(path)) {
        m_error = QStringLiteral("The file %1 cannot be read.").arg(QDir::toNativeSeparators(path));
        return info;
    }
    const Header h = parseHeader(*input);
    // The mapping is stored before the header is judged, so after a refused header isOpen() is
    // true until close() or the next open().
    m_input = std::move(input);
    m_path = path;
    info.sourceFormat = h.sourceFormat;
    info.fileFormat = FormatTvl;
    info.relativeTimes = false;
    info.geographic = h.coordinateState == Trajectory::StateGeographic;
    info.motionCount = h.motionCount;
    info.positionCount = h.positionCount;
    // The range spans both lists, with 0 taken as unknown: motions from 100 to 200 and positions
    // from 90 to 150 give 90 to 200.
    if (h.motionCount > 0) {
        info.startTime = h.firstMotionTime;
        info.endTime = h.lastMotionTime;
    }
    if (h.positionCount > 0) {
        info.startTime = info.startTime == 0.0 ? h.firstPositionTime
                                               : std::min(info.startTime, h.firstPositionTime);
        info.endTime
            = info.endTime == 0.0 ? h.lastPositionTime : std::max(info.endTime, h.lastPositionTime);
    }
    info.valid = h.tagged;
    if (!info.valid)
        m_error = QStringLiteral("The file is not a trajectory file of a known version.");
    return info;
}

void IO::close()
{
    m_input.reset();
    // An output never written leaves the file as it was.
    m_output.reset();
}

bool IO::isOpen() const
{
    return m_input != nullptr || m_output != nullptr;
}

bool IO::read(Trajectory &trajectory, double startTime, double endTime, Util::IProgress *progress)
{
    // Bounds may come in either order: 50 and 20 select 20 to 50, both ends included.
    if (startTime > endTime)
        std::swap(startTime, endTime);
    // A bound of 0.0 sets no limit on its side.
    m_startTime = startTime == 0.0 ? -std::numeric_limits<double>::max() : startTime;
    m_endTime = endTime == 0.0 ? std::numeric_limits<double>::max() : endTime;
    m_check = ReadCheck();
    m_readError.clear();
    if (!m_input)
        return false;
    // Cleared only here, so a call without an open input leaves the trajectory alone, while a
    // refused header leaves it empty.
    trajectory.clear();
    const Header h = parseHeader(*m_input);
    if (!h.isRecognised())
        return false;
    m_check.announcedPositions = h.positionCount;
    m_check.announcedMotions = h.motionCount;

    trajectory.crs.kind = h.crsKind;
    trajectory.crs.definition = h.crsText.toStdWString();
    trajectory.vehicleId = h.vehicleId;
    trajectory.origin = h.origin;
    trajectory.sourceFormat = h.sourceFormat;
    trajectory.coordinateState = h.coordinateState;

    // The counts only size the lists: a damaged header must not reserve more than the
    // file's records could fill.
    const qint64 size = m_input->size();
    const qint64 recordBytes = size - headerSize;
    // For 4500 bytes of records the limits are 4500 / 101 = 44 positions and 4500 / 45 = 100
    // motions. The older, smaller motion size is used because either layout may occur.
    trajectory.reserve(std::min(h.positionCount, recordBytes / positionSize),
        std::min(h.motionCount, recordBytes / motionOldSize));

    const auto inWindow = [this](double t) { return t >= m_startTime && t <= m_endTime; };
    Util::ByteReader reader(reinterpret_cast<const char *>(m_input->begin()), size);
    Util::MappedRecords walk(*m_input);
    bool whole = true;
    qint64 offset = headerSize;
    int percent = -1;
    while (offset + recordHeadSize <= size) {
        // Checked ahead of each record, with the list sizes passed along so that kept() can later
        // tell how many entries to retain.
        whole = walk.before(offset, trajectory.positions.size(), trajectory.motions.size());
        if (!whole)
            break;
        // Reports only when the whole percentage changes. A true result stops the read and leaves
        // the records gathered so far in the trajectory.
        if (progress != nullptr && int(offset * 100 / size) != percent) {
            percent = int(offset * 100 / size);
            if (progress->setProgress(percent))
                return false;
        }
        reader.seek(offset);
        const quint32 length = reader.u32();
        const quint8 type = reader.u8();
        const int needed = minimumRecordLength(type);
        const bool fits = offset + qint64(length) <= size;
        // Flags a length too short for the head or the type, or one running past the end. A longer
        // one is accepted: a position record of 120 bytes is decoded and its last 19 bytes are
        // skipped.
        if (length < quint32(std::max(needed, recordHeadSize)) || !fits)
            m_check.badLength = true;
        if (needed > 0 && length >= quint32(needed) && fits) {
            if (type == typePosition) {
                // Counted before the time window applies, so the total can be compared with the
                // announced count even when only part is kept.
                ++m_check.foundPositions;
                const Position p = readPosition(reader);
                if (inWindow(p.time))
                    trajectory.positions.push_back(p);
            } else if (type == typeMotion || type == typeMotionOld) {
                ++m_check.foundMotions;
                const Motion m = readMotion(reader, type == typeMotion);
                if (inWindow(m.time))
                    trajectory.motions.push_back(m);
            } else {
                readFileNames(reader, length, trajectory.fileNames);
            }
        }
        // A length of 0 or 1 still advances by one byte, without which the loop would stand still
        // on zeros.
        offset += length > 1 ? qint64(length) : 1;
    }
    // The last length may point beyond the file, hence the limit to its size for the final check.
    if (!whole || !walk.end(std::min(offset, size))) {
        // The zeros after a cut read as records without a fault: none of them stays.
        trajectory.positions.resize(walk.kept().first);
        trajectory.motions.resize(walk.kept().second);
        m_readError
            = Util::changedWhileRead(m_path, walk.kept().offset, QStringLiteral("records"));
        return false;
    }
    // Gives back room reserved for records that fell outside the window.
    trajectory.positions.shrink_to_fit();
    trajectory.motions.shrink_to_fit();
    // An intact file with nothing inside the window also gives false, but with an empty read
    // error.
    return !trajectory.positions.empty() || !trajectory.motions.empty();
}

bool IO::write(Trajectory &trajectory)
{
    m_error.clear();
    if (!m_output) {
        m_error = QStringLiteral("No trajectory file is open for writing.");
        return false;
    }
    // A cut definition would name another reference system.
    const QString crsText = QString::fromStdWString(trajectory.crs.definition);
    bool written = false;
    if (crsText.size() > maxCrsUnits) {
        m_error = QStringLiteral("The reference system definition is longer than %1 characters "
                                 "and cannot be stored in a trajectory file.")
                      .arg(maxCrsUnits);
    } else {
        written = writeRecords(trajectory, crsText);
        // Nothing takes effect without the commit, so its failure counts as a failed write even
        // though all records went out.
        if (written && !m_output->commit()) {
            m_error = m_output->errorString();
            written = false;
        }
    }
    // Dropped after success and failure alike, so each write() needs its own open().
    m_output.reset();
    return written;
}

bool IO::writeRecords(Trajectory &trajectory, const QString &crsText)
{
    // Reorders the caller's lists themselves. It has to come before the header, which takes its
    // times from the list ends, and before the merge, which relies on time order.
    trajectory.sort();

    QByteArray buffer = headerBytes(trajectory, crsText);
    appendFileNames(buffer, trajectory.fileNames);
    Util::ByteWriter writer(buffer);
    writer.seek(buffer.size());

    const std::vector<Position> &positions = trajectory.positions;
    const std::vector<Motion> &motions = trajectory.motions;
    size_t p = 0;
    size_t m = 0;
    // Motions at 1.0 and 1.5 with positions at 1.0 and 2.0 go out as motion 1.0, position 1.0,
    // motion 1.5, position 2.0. Once one list is used up, the rest of the other follows.
    while (p < positions.size() || m < motions.size()) {
        // On equal times the motion record goes first.
        const bool motionNext
            = p == positions.size() || (m < motions.size() && motions[m].time <= positions[p].time);
        if (motionNext)
            appendMotion(writer, motions[m++]);
        else
            appendPosition(writer, positions[p++]);
        if (buffer.size() >= writeChunk) {
            if (!writeAll(buffer))
                return false;
            buffer.clear();
            // The writer keeps its own position, so it has to return to 0 along with the emptied
            // buffer.
            writer.seek(0);
        }
    }
    // Sends what is left below the chunk size; for a short trajectory that is the whole file,
    // header included.
    return writeAll(buffer);
}

bool IO::writeAll(const QByteArray &bytes)
{
    // A partial write counts as a failure too.
    if (m_output->write(bytes) == bytes.size())
        return true;
    m_error = m_output->errorString();
    return false;
}

} // namespace Tvl::Traject

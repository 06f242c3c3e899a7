/*
 * Walks a mapped file with a cursor; one private loop serves full reads, searches for a record id
 * and the lighter step. Each turn reads a frame, decodes the data by record id, then checks that
 * the file still reaches past the record before the cursor moves, so a failing record leaves the
 * cursor in front of it. Decoding a ping leans on earlier records: the header record sets the ping
 * header's size, and scale factors stay in force until a later ping replaces them. That is why
 * open reads the header first, and why a search still decodes the pings it passes over.
 */
#include "decode/gsf/GsfFile.h"

#include "util/ByteReader.h"

#include <QList>

#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Tvl::Decode::Gsf {

namespace {

// The id word's top bit says that 4 checksum bytes follow the frame, and its low 22 bits are the
// record id: 0x80000002 is record 2 with a checksum.
constexpr quint32 checksumFlag = 0x80000000u;
constexpr quint32 recordIdMask = 0x003FFFFFu;
constexpr qint64 frameSize = 8;
// The two layouts differ only at their end: three 4-byte values and 2 skipped bytes make up the 14
// bytes between 42 and 56.
constexpr qint64 currentPingHeaderSize = 56;
constexpr qint64 pingHeaderSizeBefore0301 = 42;

// The subrecord does not say whether its values are signed, so the array id decides. Read the
// wrong way, a two-byte -1 would come out as 65535.
bool isSignedArray(int id)
{
    switch (id) {
    case ArrayAcrossTrack:
    case ArrayAlongTrack:
    case ArrayBeamAngle:
    case ArrayMeanCalAmplitude:
    case 10: // receive heave
    case 24: // incident beam adjustment
    case 26: // Doppler correction
        return true;
    default:
        return false;
    }
}

// Width is 1, 2 or 4 here, since decodePing refuses a fieldWidth of 0. A double holds each of
// these integers exactly.
double readValue(Util::ByteReader &reader, int width, bool isSigned)
{
    switch (width) {
    case 1:
        return isSigned ? double(reader.i8()) : double(reader.u8());
    case 2:
        return isSigned ? double(reader.i16()) : double(reader.u16());
    default:
        return isSigned ? double(reader.i32()) : double(reader.u32());
    }
}

// Null for an array that is not kept, whose subrecord decodePing then passes over. Beam flags are
// handled apart, being plain bytes without a scale factor.
std::vector<double> *arrayOf(SwathPing &ping, int id)
{
    switch (id) {
    case ArrayDepth:
        return &ping.depth;
    case ArrayAcrossTrack:
        return &ping.acrossTrack;
    case ArrayAlongTrack:
        return &ping.alongTrack;
    case ArrayTravelTime:
        return &ping.travelTime;
    case ArrayBeamAngle:
        return &ping.beamAngle;
    case ArrayMeanCalAmplitude:
        return &ping.mcAmplitude;
    case ArrayMeanRelAmplitude:
        return &ping.mrAmplitude;
    default:
        return nullptr;
    }
}

} // namespace

// The high four bits of the compression byte win when they name a size, without a look at the
// subrecord; the caller checks that the beams fit. Otherwise 400 bytes for 100 beams give 4, while
// 300 bytes give 3, which is no field size, and so 0.
int GsfFile::fieldWidth(quint8 compression, qint64 subrecordSize, int beams)
{
    switch (compression & 0xF0) {
    case 0x10:
        return 1;
    case 0x20:
        return 2;
    case 0x40:
        return 4;
    default:
        break;
    }
    if (beams <= 0 || subrecordSize % beams != 0)
        return 0;
    const qint64 width = subrecordSize / beams;
    return width == 1 || width == 2 || width == 4 ? int(width) : 0;
}

// Array ids count from 1 and the table from 0. An id outside the table gets a default factor.
ScaleFactor GsfFile::scaleFactor(int arrayId) const
{
    return arrayId >= 1 && arrayId <= ArrayCount ? m_scales[size_t(arrayId - 1)] : ScaleFactor();
}

// "GSF-v03.01" splits into 3 and 1 and gives 56, "GSF-v02.09" gives 42. A version with three
// parts, such as "GSF-v3.1.2", counts as unreadable.
qint64 GsfFile::pingHeaderSizeFor(const QByteArray &version)
{
    const QByteArray prefix("GSF-v");
    if (!version.startsWith(prefix))
        return currentPingHeaderSize;
    const QList<QByteArray> parts = version.mid(prefix.size()).split('.');
    if (parts.size() != 2)
        return currentPingHeaderSize;
    bool majorRead = false;
    bool minorRead = false;
    const int major = parts[0].toInt(&majorRead);
    const int minor = parts[1].toInt(&minorRead);
    if (!majorRead || !minorRead || major < 0 || minor < 0)
        return currentPingHeaderSize;
    return major < 3 || (major == 3 && minor < 1) ? pingHeaderSizeBefore0301
                                                  : currentPingHeaderSize;
}

GsfFile::GsfFile()
    : m_pingHeaderSize(currentPingHeaderSize)
{ }

GsfFile::~GsfFile() = default;

bool GsfFile::open(const QString &path)
{
    close();
    if (!m_file.open(path))
        return false;
    m_scales = {};
    m_cursor = 0;
    quint32 id = 0;
    Records records;
    // Besides checking the file type, this read sets the ping header size that later pings are
    // decoded with.
    const qint64 taken = read(RecordNext, id, records);
    if (taken <= 0 || id != RecordHeader || !records.version.startsWith("GSF-v")) {
        close();
        return false;
    }
    // rewind returns here, past the header record, so the ping header size must outlive a rewind.
    m_dataStart = m_cursor;
    return true;
}

void GsfFile::close()
{
    m_file.close();
    m_cursor = 0;
    m_dataStart = 0;
    m_pingHeaderSize = currentPingHeaderSize;
    m_lastRecord = {};
    m_scales = {};
}

bool GsfFile::isOpen() const
{
    return m_file.isOpen();
}

void GsfFile::rewind()
{
    // The scale factors in force are those stored before the read position.
    m_cursor = m_dataStart;
    m_scales = {};
}

int GsfFile::percent() const
{
    if (!m_file.isOpen() || m_file.size() == 0)
        return 0;
    return int(m_cursor * 100 / m_file.size());
}

qint64 GsfFile::read(quint32 wanted, quint32 &recordId, Records &records)
{
    return readRecord(wanted, recordId, records, true);
}

qint64 GsfFile::step(quint32 &recordId, Records &records)
{
    return readRecord(RecordNext, recordId, records, false);
}

// The recordId is written only when a record is returned; at 0 or -1 it keeps the caller's value.
// The count returned includes the frame and any checksum, but not the records passed over in a
// search.
qint64 GsfFile::readRecord(quint32 wanted, quint32 &recordId, Records &records, bool arrays)
{
    if (!m_file.isOpen())
        return -1;
    const char *base = reinterpret_cast<const char *>(m_file.begin());
    const qint64 size = m_file.size();
    while (m_cursor < size) {
        // A tail too short for a frame is a broken record, not the end of the file, hence -1
        // rather than 0.
        if (size - m_cursor < frameSize)
            return -1;
        Util::ByteReader frame(base + m_cursor, frameSize, QSysInfo::BigEndian);
        // Held in 64 bits, so a size above 2147483647 does not turn negative and slip past the
        // check below.
        const qint64 dataSize = frame.u32();
        const quint32 idWord = frame.u32();
        const qint64 headerSize = frameSize + ((idWord & checksumFlag) ? 4 : 0);
        // The right side may be negative: with 10 bytes left and a 12-byte header it is -2, which
        // refuses even a record of size 0.
        if (dataSize > size - m_cursor - headerSize)
            return -1;
        const qint64 start = m_cursor;
        const char *data = base + m_cursor + headerSize;
        const quint32 id = idWord & recordIdMask;
        if (wanted != RecordNext && id != wanted) {
            // Scale factors stored in pings passed over still hold for later pings.
            if (id == RecordSwathBathymetryPing) {
                // Decoded only for its effect on m_scales; the ping itself is dropped. A ping that
                // fails here ends the search, as the factors after it would be in doubt.
                SwathPing skipped;
                if (!decodePing(data, dataSize, skipped, false))
                    return -1;
            }
            if (reachesPastEnd(m_cursor + headerSize + dataSize))
                return -1;
            m_cursor += headerSize + dataSize;
            continue;
        }
        bool decoded = true;
        switch (id) {
        case RecordHeader:
            records.version = QByteArray(data, int(qMin<qint64>(dataSize, 12)));
            // The text may be padded with zeros, which would otherwise end up in the minor version
            // number and keep it from being read.
            records.version.truncate(
                int(qstrnlen(records.version.constData(), uint(records.version.size()))));
            m_pingHeaderSize = pingHeaderSizeFor(records.version);
            break;
        case RecordSwathBathymetryPing:
            decoded = decodePing(data, dataSize, records.ping, arrays);
            break;
        case RecordProcessingParameters:
            decoded = decodeProcessingParameters(data, dataSize, records.parameters);
            break;
        // Other kinds are reported by id and place alone; records keeps what earlier calls put
        // there.
        default:
            break;
        }
        // Checked after decoding, because zeros read from a lost part can decode without an error.
        if (!decoded || reachesPastEnd(m_cursor + headerSize + dataSize))
            return -1;
        m_lastRecord = { m_cursor + headerSize, dataSize, (idWord & checksumFlag) != 0 };
        m_cursor += headerSize + dataSize;
        recordId = id;
        return m_cursor - start;
    }
    return 0;
}

bool GsfFile::reachesPastEnd(qint64 end) const
{
    // Another program cut the mapped file shorter, or its disk went away: from there on the
    // bytes read are zeros, not the file's, and a cut inside a page raises no fault.
#ifdef Q_OS_UNIX
    // A page the file no longer reaches faults when touched: the first page from end on, read
    // without a loss, shows the file still reaches past end as asking its size would, for a
    // touch rather than a call to the system at every record.
    static const qint64 pageSize = qint64(::sysconf(_SC_PAGESIZE));
    if (m_file.isMapped() && pageSize > 0) {
        // Rounds end up to a page start: with 4096-byte pages, 5000 becomes 8192 and 8192 stays.
        // In the file's last page there is no later page to touch, so the size is asked for below.
        const qint64 page = (end + pageSize - 1) / pageSize * pageSize;
        if (page < m_file.size()) {
            // Volatile, so that the compiler keeps a read whose value is not used.
            const volatile uchar *touched = m_file.begin() + page;
            (void)*touched;
            if (m_file.lostAt() < 0)
                return false;
        }
    }
#endif
    return end > m_file.endNow();
}

bool GsfFile::decodePing(const char *data, qint64 size, SwathPing &ping, bool arrays)
{
    // Clears the arrays of the ping before, since a ping need not carry every array.
    ping = SwathPing();
    Util::ByteReader reader(data, size, QSysInfo::BigEndian);
    // This one check covers all the header reads below, in either layout.
    if (!reader.canRead(m_pingHeaderSize))
        return false;
    ping.seconds = reader.i32();
    ping.nanoseconds = reader.i32();
    ping.longitude = reader.i32() / 1.0e7;
    ping.latitude = reader.i32() / 1.0e7;
    ping.numberOfBeams = reader.i16();
    ping.centreBeam = reader.i16();
    ping.pingFlags = reader.u16();
    reader.skip(2);
    ping.tideCorrector = reader.i16() / 100.0;
    ping.depthCorrector = reader.i32() / 100.0;
    ping.heading = reader.u16() / 100.0;
    ping.pitch = reader.i16() / 100.0;
    ping.roll = reader.i16() / 100.0;
    ping.heave = reader.i16() / 100.0;
    ping.course = reader.u16() / 100.0;
    ping.speed = reader.u16() / 100.0;
    // Older headers end here; their pings keep the unknown height.
    if (m_pingHeaderSize > pingHeaderSizeBefore0301) {
        ping.height = reader.i32() / 1000.0;
        ping.separation = reader.i32() / 1000.0;
        ping.gpsTideCorrector = reader.i32() / 1000.0;
        reader.skip(2);
    }
    // A negative count would become a huge size in the resizes below.
    if (ping.numberOfBeams < 0)
        return false;
    const int beams = ping.numberOfBeams;

    // Subrecords: id in the top byte, size in the low three; the record may end in padding.
    while (reader.remaining() >= 4) {
        // For example, 0x01000190 is id 1 with 400 bytes.
        const quint32 word = reader.u32();
        const int id = int(word >> 24);
        const qint64 subSize = word & 0x00FFFFFFu;
        if (id == 0 && subSize == 0)
            break; // padding
        if (!reader.canRead(subSize))
            return false;
        // A reader of its own keeps reads inside this subrecord, and bytes left over in it do not
        // shift the next one.
        Util::ByteReader sub(reader.view(subSize), subSize, QSysInfo::BigEndian);
        if (id == SubrecordScaleFactors) {
            const qint64 count = sub.u32();
            // Each entry takes 12 bytes: the id word, the multiplier and the offset.
            if (!sub.ok() || count < 0 || count > ArrayCount || !sub.canRead(count * 12))
                return false;
            for (qint64 k = 0; k < count; ++k) {
                const quint32 factorWord = sub.u32();
                const qint32 multiplier = sub.i32();
                const qint32 offset = sub.i32();
                const int arrayId = int(factorWord >> 24);
                if (arrayId < 1 || arrayId > ArrayCount)
                    continue;
                // Written to the file's table, not to the ping: the factors apply to the arrays
                // that follow in this ping and to later pings without their own.
                ScaleFactor &factor = m_scales[size_t(arrayId - 1)];
                factor.multiplier = multiplier;
                factor.offset = offset;
                // In 0x01200000 the top byte is array 1 and the next is 0x20, two bytes a value.
                factor.compression = quint8((factorWord >> 16) & 0xFF);
            }
            continue;
        }
        if (id == ArrayBeamFlags) {
            if (sub.remaining() < beams)
                return false;
            if (!arrays)
                continue;
            ping.beamFlags.resize(size_t(beams));
            for (int i = 0; i < beams; ++i)
                ping.beamFlags[size_t(i)] = sub.u8();
            continue;
        }
        std::vector<double> *values = arrayOf(ping, id);
        if (!values || beams == 0)
            continue;
        const ScaleFactor &factor = m_scales[size_t(id - 1)];
        // An array without its scale factor cannot be read; it is left out of the ping.
        if (factor.multiplier == 0.0)
            continue;
        const int width = fieldWidth(factor.compression, subSize, beams);
        if (width == 0 || sub.remaining() < qint64(width) * beams)
            return false;
        // A step leaves only here, after the size checks, so it refuses the same pings as a full
        // read.
        if (!arrays)
            continue;
        const bool isSigned = isSignedArray(id);
        values->resize(size_t(beams));
        // A stored 2500 with multiplier 100 and offset 5 gives 25 - 5 = 20. GsfPingUpdater applies
        // the inverse when it rewrites depths, so the two must change together.
        for (int i = 0; i < beams; ++i)
            (*values)[size_t(i)]
                = readValue(sub, width, isSigned) / factor.multiplier - factor.offset;
    }
    return true;
}

// Each text has its own 2-byte length in front. On failure, parameters may already hold the texts
// read before the bad one.
bool GsfFile::decodeProcessingParameters(
    const char *data, qint64 size, ProcessingParameters &parameters)
{
    parameters = ProcessingParameters();
    Util::ByteReader reader(data, size, QSysInfo::BigEndian);
    parameters.seconds = reader.i32();
    parameters.nanoseconds = reader.i32();
    const int count = reader.i16();
    if (!reader.ok() || count < 0)
        return false;
    for (int k = 0; k < count; ++k) {
        const int textSize = reader.i16();
        if (!reader.ok() || textSize < 0 || !reader.canRead(textSize))
            return false;
        parameters.texts.push_back(reader.bytes(textSize));
    }
    return true;
}

} // namespace Tvl::Decode::Gsf

/*
 * Indexes the whole 7k frames of a mapped file at open, then hands them out one by one in time
 * order. The indexing walk also fills m_records with the record types, sonar devices, installation
 * and settings bytes it meets; these decide how the decoder is set up, which motion records are
 * decoded and what readConfiguration builds. readNext follows m_readIndex through the sorted
 * index, checks each frame against its entry again and decodes it. close drops the decoder but
 * leaves the index and m_records in place.
 */
#include "decode/reson/RawReaderResonSeabat7K.h"

#include "decode/decoders/DecodeResonSeabat7K.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/files/ChangedWhileRead.h"
#include "util/ByteReader.h"

#include <QCoreApplication>

#include <algorithm>

namespace Tvl::Decode {

namespace {

constexpr qint64 frameHeaderSize = 64;
constexpr quint32 syncPattern = 0x0000FFFF;
// The last field buildConfiguration reads from these bytes is a float at 612, which ends exactly
// here: 612 + 4 = 616.
constexpr qint64 installationSize = 616;
constexpr qint64 remoteSettingsSize = 162; // up to the transmit array offsets
constexpr int framesBetweenEvents = 10;

struct FrameHeader
{
    quint32 sync = 0;
    quint32 size = 0;
    double time = 0.0;
    quint32 type = 0;
    quint32 device = 0;
    quint16 enumerator = 0;
};

// Needs 64 readable bytes at the pointer; the seeks pass over the header bytes not used here. Day
// 2 of 1970 at 01:00:30 gives time 2 * 86400 + 3600 + 30 = 176430, while a frame with year and day
// both 0 keeps time 0.
FrameHeader readHeader(const char *at)
{
    Util::ByteReader reader(at, frameHeaderSize, QSysInfo::LittleEndian);
    FrameHeader header;
    reader.seek(4);
    header.sync = reader.u32();
    header.size = reader.u32();
    reader.seek(20);
    const quint16 year = reader.u16();
    const quint16 day = reader.u16();
    const float seconds = reader.f32();
    const quint8 hours = reader.u8();
    const quint8 minutes = reader.u8();
    // An ordering key only: years of 365 days.
    if (year != 0 || day != 0)
        header.time = ((double(year) - 1970.0) * 365.0 + day) * 86400.0 + hours * 3600.0
            + minutes * 60.0 + double(seconds);
    reader.seek(32);
    header.type = reader.u32();
    header.device = reader.u32();
    reader.seek(42);
    header.enumerator = reader.u16();
    return header;
}

// Types without a number here give 0, among them 7000, 7004 and 7006, which readNext decodes all
// the same.
int resultRecordType(quint32 type)
{
    switch (type) {
    case 7027:
        return 10021;
    case 1003:
        return 10022;
    case 1012:
        return 10023;
    case 1013:
        return 10024;
    case 1015:
        return 10025;
    case 1016:
        return 10026;
    default:
        return 0;
    }
}

} // namespace

RawReaderResonSeabat7K::RawReaderResonSeabat7K() = default;

RawReaderResonSeabat7K::~RawReaderResonSeabat7K() = default;

bool RawReaderResonSeabat7K::formatFlag(int) const
{
    return true;
}

int RawReaderResonSeabat7K::formatCapabilities() const
{
    return 3;
}

int RawReaderResonSeabat7K::formatNumber() const
{
    return 99999;
}

bool RawReaderResonSeabat7K::limitsConfigurationToSeenDevices() const
{
    return false;
}

// close keeps the records, index and summary, so they are emptied here; otherwise a second file
// would inherit the first one's devices and entries. When no frame was indexed, the file is closed
// again and the decoder stays null.
bool RawReaderResonSeabat7K::open(const QString &path)
{
    close();
    m_records.clear();
    m_index.clear();
    m_readIndex = 0;
    m_summary.clear();
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    m_path = path;
    buildIndex();
    if (m_records.recordTypes.empty()) {
        m_file.close();
        return false;
    }
    const bool oldBathymetry = m_records.holds(7004) && m_records.holds(7006);
    m_decoder = std::make_unique<DecodeResonSeabat7K>(oldBathymetry, true, false);
    return true;
}

bool RawReaderResonSeabat7K::isOpen() const
{
    return m_file.isOpen();
}

void RawReaderResonSeabat7K::close()
{
    if (!isOpen())
        return;
    m_file.close();
    m_decoder.reset();
}

// Steps from frame to frame by the size in each header. A frame with the wrong sync is left out of
// the index, yet its size still sets the step: at 1000 with size 200 the walk goes on at 1200. A
// frame that runs past the end is left out too and ends the walk.
void RawReaderResonSeabat7K::buildIndex()
{
    const char *begin = reinterpret_cast<const char *>(m_file.begin());
    const qint64 size = m_file.size();
    int frames = 0;
    for (qint64 at = 0; size - at >= frameHeaderSize;) {
        const FrameHeader header = readHeader(begin + at);
        // A size of 0 would keep the walk on the same frame for ever.
        if (header.size == 0)
            break;
        if (header.sync == syncPattern && qint64(header.size) <= size - at) {
            m_records.recordTypes.insert(int(header.type));
            m_index.push_back({ at, header.size, header.type, header.time });
            takeInstallationRecord(begin + at, header.size, header.type);
            if (header.type == 7000)
                m_records.sonarDevices.insert({ header.device, header.enumerator });
        }
        at += header.size;
        if (++frames % framesBetweenEvents == 0 && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    // Frames of equal time stay in file order. Those without a date have time 0 and so come before
    // frames dated 1971 or later.
    std::stable_sort(m_index.begin(), m_index.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return a.time < b.time || (a.time == b.time && a.offset < b.offset);
    });
}

void RawReaderResonSeabat7K::takeInstallationRecord(
    const char *frame, quint32 size, quint32 type)
{
    // A record too short for the header bytes taken from it is left out.
    const qint64 available = qint64(size) - frameHeaderSize;
    const char *header = frame + frameHeaderSize;
    if (type == 7030 && available >= installationSize) {
        // A later 7030 replaces an earlier one, whereas the emplace below keeps the first 7503 of
        // each enumerator. Both go by file order, as the sort comes after.
        m_records.installation = QByteArray(header, int(installationSize));
    } else if (type == 7503 && available >= remoteSettingsSize) {
        const quint16 enumerator = readHeader(frame).enumerator;
        m_records.remoteSettings.emplace(enumerator, QByteArray(header, int(remoteSettingsSize)));
    }
    // The file header record (7200) holds nothing that replay uses.
}

void RawReaderResonSeabat7K::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *)
{
    configuration = Reson7k::buildConfiguration(m_records);
}

void RawReaderResonSeabat7K::rewind()
{
    m_summary.clear();
    if (isOpen())
        m_readIndex = 0;
}

void RawReaderResonSeabat7K::readNext(RawReadResult &result)
{
    result = RawReadResult();
    result.status = RawReadResult::StatusEnd;
    if (!m_decoder || !isOpen() || m_readIndex >= m_index.size())
        return;
    const IndexEntry &entry = m_index[m_readIndex];
    const char *frame = reinterpret_cast<const char *>(m_file.begin()) + entry.offset;
    const FrameHeader header = readHeader(frame);
    // The zeros past a cut read without a fault: a frame left with only its first bytes reads
    // a size of 0. Its whole header is read, however short the frame.
    const qint64 extent = std::max<qint64>(entry.size, frameHeaderSize);
    // A frame changed since open no longer matches its entry. The reading ends here with
    // m_readIndex unmoved, so a further call meets the same frame again.
    if (header.sync != syncPattern || header.size != entry.size) {
        if (recordIntact(
                m_file, entry.offset, extent, m_path, QStringLiteral("records"), m_readError))
            endsWhole(m_file, entry.offset, m_path, QStringLiteral("records"), m_readError);
        return;
    }
    result.status = RawReadResult::StatusRecord;
    result.offset = entry.offset;
    result.length = header.size;
    result.recordType = resultRecordType(entry.type);

    bool decode = false;
    switch (entry.type) {
    case 1003:
    case 1015:
    case 1016:
    case 7000:
    case 7004:
    case 7006:
    case 7027:
        decode = true;
        break;
    case 1012:
    case 1013:
        // With 1016 in the file these would give the motion a second time, and buildConfiguration
        // sets up no systems for them then.
        decode = !m_records.holds(1016);
        break;
    default:
        break;
    }
    if (decode) {
        DecoderPacket packet;
        packet.bytes = frame;
        packet.byteCount = qint32(header.size);
        const DecodeResult decoded = m_decoder->decode(packet);
        result.items.insert(result.items.end(), decoded.items.begin(), decoded.items.end());
    }
    // The zeros after a cut read as a frame's tail without a fault: the reading ends before it.
    if (!recordIntact(
            m_file, entry.offset, extent, m_path, QStringLiteral("records"), m_readError)) {
        // The items may have been decoded from bytes that are gone, so the whole result is dropped
        // before the summary counts it, and later calls report the end.
        result = RawReadResult();
        m_readIndex = m_index.size();
        return;
    }
    // Bathymetry and raw detections are the records that carry the soundings.
    m_summary.addRecord(
        QString::number(entry.type), result.items, entry.type == 7006 || entry.type == 7027);
    ++m_readIndex;
}

RawReadSummary RawReaderResonSeabat7K::readSummary() const
{
    return m_summary;
}

int RawReaderResonSeabat7K::progressPercent() const
{
    if (!isOpen() || m_index.empty())
        return 0;
    // Counts entries, not bytes: 1 of 3 handed out gives 33.
    return int(m_readIndex * 100 / m_index.size());
}

} // namespace Tvl::Decode

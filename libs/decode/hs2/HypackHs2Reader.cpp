#include "decode/hs2/HypackHs2Reader.h"

#include "data/results/PingResult.h"
#include "platform/hs2/Hs2KitLibrary.h"
#include "util/ByteReader.h"
#include "util/FilePaths.h"
#include "util/TimeStamp.h"

#include <algorithm>

namespace Tvl::Decode {

namespace {

constexpr int maxBeams = 10000;
constexpr qint64 xOffset = 100;
constexpr qint64 yOffset = 80100;
constexpr qint64 zOffset = 160100;
constexpr qint64 angleOffset = 240100;
constexpr qint64 intensityOffset = 360100;
constexpr qint64 rejectedOffset = 380100;
constexpr quint16 hs2PingFlags = 0xAE;

// The earlier of the file's creation and last-modification times.
QDateTime earliestFileDate(const QString &path)
{
    double created = 0.0;
    double accessed = 0.0;
    double written = 0.0;
    Util::fileTimes(path, created, accessed, written);
    const double earliest = (created > 0.0 && created < written) ? created : written;
    return QDateTime::fromMSecsSinceEpoch(qint64(earliest * 1000.0), Qt::UTC);
}

} // namespace

HypackHs2Reader::HypackHs2Reader()
    : HypackHs2Reader(std::make_unique<Platform::Hs2KitLibrary>())
{ }

HypackHs2Reader::HypackHs2Reader(std::unique_ptr<Platform::IHs2Kit> kit)
    : m_kit(std::move(kit))
    , m_buffer(size_t(Platform::IHs2Kit::recordBufferSize), '\0')
{
    if (m_kit && !m_kit->isAvailable()) {
        m_error = m_kit->errorString();
        m_kit.reset();
    }
}

HypackHs2Reader::~HypackHs2Reader()
{
    close();
}

bool HypackHs2Reader::open(const QString &path)
{
    close();
    if (!m_kit) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("HS2 reader kit not available on this system");
        return false;
    }
    m_recordCount = m_kit->openHs2File(path.toLatin1());
    m_open = m_recordCount > 0;
    m_recordIndex = 0;
    m_fileDate = earliestFileDate(path);
    if (!m_open)
        m_error = QStringLiteral("HS2 file cannot be opened");
    return m_open;
}

void HypackHs2Reader::close()
{
    if (m_kit && m_open)
        m_kit->closeHs2File();
    m_open = false;
}

int HypackHs2Reader::formatNumber() const
{
    return 1;
}

bool HypackHs2Reader::isOpen() const
{
    return m_kit && m_open;
}

bool HypackHs2Reader::readNextPing(Data::PingResult &ping)
{
    if (!isOpen() || m_recordIndex >= m_recordCount)
        return false;
    if (!m_kit->readHs2RecordEx(m_recordIndex, m_buffer.data()))
        return false;
    convertRecord(ping);
    ++m_recordIndex;
    return true;
}

void HypackHs2Reader::convertRecord(Data::PingResult &ping) const
{
    Util::ByteReader reader(m_buffer.data(), qint64(m_buffer.size()));
    const qint32 count = std::clamp(reader.i32(), 0, maxBeams);
    const qint32 pingNumber = reader.i32();
    reader.seek(12);
    const bool negateDepth = reader.i32() != 0;
    const bool pingRejected = reader.i32() != 0;
    const double timeOfDay = reader.f64();
    reader.seek(52);
    const double heave = reader.f64();
    const double roll = reader.f64();
    const double pitch = reader.f64();
    const double heading = reader.f64();

    Util::TimeStamp stamp;
    const QDate date = m_fileDate.date();
    stamp.fromDateAndSeconds(date.year(), date.month(), date.day(), timeOfDay);

    ping.clear();
    ping.time = stamp.seconds();
    ping.recordPosition = ping.storedRecordPosition = m_recordIndex;
    ping.flags |= hs2PingFlags;
    ping.pingNumber = pingNumber;
    ping.pitch = pitch;
    ping.roll = roll;
    ping.heading = heading;
    ping.heave = heave;
    ping.beams.resize(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        Data::PingBeam &beam = ping.beams[size_t(i)];
        beam.beamNumber = i + 1;
        reader.seek(angleOffset + 4 * i);
        beam.beamAngle = reader.f32();
        reader.seek(intensityOffset + 2 * i);
        beam.intensity = float(reader.i16());
        beam.time = ping.time;
        reader.seek(xOffset + 8 * i);
        beam.easting = reader.f64();
        reader.seek(yOffset + 8 * i);
        beam.northing = reader.f64();
        reader.seek(zOffset + 8 * i);
        const double z = reader.f64();
        beam.height = negateDepth ? -z : z;
        reader.seek(rejectedOffset + i);
        const bool rejected = reader.u8() != 0 || pingRejected;
        beam.flags = rejected ? 0x03 : 0x00;
    }
    // The record has no transducer position: it comes from the beams, the heading stays
    // the recorded one.
    ping.deriveReferenceFromBeams();
    ping.heading = heading;
    ping.updateBeamsFromHeader();
}

int HypackHs2Reader::progressPercent() const
{
    return m_recordCount > 0 ? int(qint64(m_recordIndex) * 100 / m_recordCount) : 0;
}

} // namespace Tvl::Decode

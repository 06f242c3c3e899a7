/*
 * Walks a WASSP recording packet by packet and turns the corrected bathymetry and water-column
 * packets into pings. Opening a file first searches it for a time reference and then goes back to
 * the start, so that decoding begins with the reference set. Each read handles the packet at the
 * file's position, checks that its bytes were really there and steps on. The ping counters grow
 * along the way and decide which systems are reported, so that list is complete only once reading
 * is done.
 */
#include "decode/wassp/WASSPReader.h"

#include "data/results/PingResult.h"
#include "geodesy/GeoTransform.h"
#include "util/ByteReader.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 bathymetrySystem = 1;
constexpr qint32 waterColumnSystem = 10;
constexpr qint32 swathSystemType = 4;

} // namespace

WASSPReader::WASSPReader(const Math::CRSDef &target, int keepHeights)
    : m_decoder(1, 0.0)
    , m_transform(std::make_unique<GDALWrapper::GeoTransform>(
          Math::CRSDef::wgs84(), target, keepHeights == 0 ? 1 : 0))
{
    // m_decoder is constructed before m_transform, so it gets the pointer only here; the transform
    // stays owned by the reader.
    m_decoder.setGeoTransform(m_transform.get());
}

WASSPReader::~WASSPReader() = default;

int WASSPReader::formatNumber() const
{
    return 99999;
}

bool WASSPReader::hasGeographicPositions() const
{
    return true;
}

bool WASSPReader::isOpen() const
{
    return m_file.isOpen();
}

void WASSPReader::close()
{
    m_file.close();
}

int WASSPReader::progressPercent() const
{
    return m_file.progressPercent();
}

bool WASSPReader::open(const QString &path)
{
    close();
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    // Without this, a file that has no SENUPDAT packet would keep the reference of the file opened
    // before it.
    m_decoder.setReference(1, 0.0);
    m_sensorUpdateTime = 0.0;
    findReferenceTime();
    m_bathymetryPings = 0;
    m_waterColumnPings = 0;
    return true;
}

// Takes the first SENUPDAT packet that yields a time, so pings recorded ahead of that packet are
// decoded with its reference too.
void WASSPReader::findReferenceTime()
{
    // Reading starts at the file start whatever ends the search, so nothing before a
    // damaged packet is skipped.
    m_file.rewind();
    while (m_file.remaining() > WASSPPacketDecoder::frameHeaderSize) {
        const WASSPPacketDecoder::PacketHeader header
            = WASSPPacketDecoder::readPacketHeader(m_file.current(), m_file.remaining());
        if (header.length == 0)
            break;
        double seconds = 0.0;
        if (header.name == QLatin1String("SENUPDAT")
            && WASSPPacketDecoder::sensorUpdateTime(
                m_file.current(), m_file.remaining(), seconds)) {
            m_sensorUpdateTime = seconds;
            m_decoder.setReference(1, seconds);
            break;
        }
        if (!m_file.step(header.length))
            break;
    }
    m_file.rewind();
}

// True means call again, not that there are beams: a packet of another kind comes back as a ping
// whose beams were cleared.
bool WASSPReader::readNextPing(Data::PingResult &ping)
{
    const qint64 available = isOpen() ? m_file.remaining() : 0;
    if (available <= WASSPPacketDecoder::frameHeaderSize) {
        if (isOpen())
            m_file.endsWhole(m_readError);
        return false;
    }
    const char *packet = m_file.current();
    const WASSPPacketDecoder::PacketHeader header
        = WASSPPacketDecoder::readPacketHeader(packet, available);
    bool decoded = false;
    if (header.name == QLatin1String("BATHYCOR")) {
        decoded = m_decoder.decodeCorrectedBathy(ping, packet, available);
        if (decoded) {
            ping.systemId = bathymetrySystem;
            ++m_bathymetryPings;
        }
    } else if (header.name == QLatin1String("WCT_DATA")) {
        decoded = m_decoder.decodeWaterColumnTargets(ping, packet, available);
        if (decoded) {
            ping.systemId = waterColumnSystem;
            ++m_waterColumnPings;
        }
    } else {
        ping.beams.clear();
        double seconds = 0.0;
        if (header.name == QLatin1String("SENUPDAT")
            && WASSPPacketDecoder::sensorUpdateTime(packet, available, seconds)) {
            m_sensorUpdateTime = seconds;
            m_decoder.setReference(1, seconds);
        }
    }
    // Checked after decoding, because it is the decoding that read the mapped bytes; a ping made
    // from the zeros past a cut is emptied.
    if (!m_file.intact(header.length, m_readError)) {
        ping.beams.clear();
        return false;
    }
    // The position has to be noted before step() moves it to the next packet.
    if (decoded) {
        ping.recordPosition = m_file.position();
        ping.recordLength = qint32(header.length);
        ping.storedRecordPosition = ping.recordPosition;
        ping.storedRecordLength = ping.recordLength;
        ping.updateBeamsFromHeader();
    }
    // The last packet of a file is delivered like every other; the next call ends.
    const bool stepped = m_file.step(header.length);
    return stepped || decoded;
}

bool WASSPReader::firstPosition(double &latitude, double &longitude)
{
    if (!isOpen())
        return false;
    // The read position is kept so that no ping before the first sounding is skipped.
    const qint64 position = m_file.position();
    m_file.rewind();
    bool found = false;
    while (m_file.remaining() > WASSPPacketDecoder::frameHeaderSize) {
        const WASSPPacketDecoder::PacketHeader header
            = WASSPPacketDecoder::readPacketHeader(m_file.current(), m_file.remaining());
        if (header.length == 0)
            break;
        if (header.name == QLatin1String("BATHYCOR")) {
            Util::ByteReader reader(m_file.current(), m_file.remaining());
            // Latitude takes bytes 52 to 59 of the packet and longitude 60 to 67; found takes the
            // reader's state after both reads.
            reader.seek(52);
            latitude = reader.f64();
            longitude = reader.f64();
            found = reader.ok();
            break;
        }
        if (!m_file.step(header.length))
            break;
    }
    m_file.setPosition(position);
    return found;
}

// Counts start again with open(), so a system without a decoded ping in this file is left out.
TvlHeaderSystems WASSPReader::systems() const
{
    TvlHeaderSystems systems;
    if (m_bathymetryPings > 0)
        systems.addSystemInfo(bathymetrySystem, QStringLiteral("Bathymetry"), swathSystemType);
    if (m_waterColumnPings > 0)
        systems.addSystemInfo(waterColumnSystem, QStringLiteral("WaterColumn"), swathSystemType);
    return systems;
}

} // namespace Tvl::Decode

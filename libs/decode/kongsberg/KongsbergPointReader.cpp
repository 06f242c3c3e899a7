#include "decode/kongsberg/KongsbergPointReader.h"

#include "data/results/PingResult.h"
#include "decode/files/ChangedWhileRead.h"

#include <algorithm>

namespace Tvl::Decode::KongsbergEM {

namespace {

// Beam positions, beam times and the vessel heading are present.
constexpr quint16 pointPingFlags = 0x64;
constexpr qint32 echosounderSystemType = 4;
constexpr int pointFormatNumber = 99999;

} // namespace

KongsbergPointReader::KongsbergPointReader(
    const ResultReaderOptions &options, bool keepSystemsOnOpen)
    : m_useNavigationHeight(options.useNavigationHeight)
    , m_placement(options.crs, options.keepHeights)
    , m_keepSystemsOnOpen(keepSystemsOnOpen)
{ }

KongsbergPointReader::~KongsbergPointReader() = default;

bool KongsbergPointReader::open(const QString &path)
{
    close();
    m_path = path;
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    m_open = true;
    if (!m_keepSystemsOnOpen)
        m_systems.clear();
    return true;
}

void KongsbergPointReader::close()
{
    m_open = false;
    m_cursor = 0;
    m_prepared = false;
    m_pingCounter = 0;
}

int KongsbergPointReader::formatNumber() const
{
    return pointFormatNumber;
}

bool KongsbergPointReader::isOpen() const
{
    return m_open && m_file.isOpen();
}

bool KongsbergPointReader::readNextPing(Data::PingResult &ping)
{
    if (!isOpen() || remaining() <= 0)
        return false;
    if (!m_prepared) {
        prepareFile();
        m_prepared = true;
    }
    const qint64 offset = m_cursor;
    ping.beams.clear();
    qint64 consumed = consumeDatagram(ping);
    if (consumed < 1)
        consumed = 1;
    consumed = std::min(consumed, remaining());
    // Another program cut the mapped file shorter, or its disk went away: the datagram that
    // reaches past where the file now ends read zeros from there on, with or without a fault,
    // and the reading ends before it.
    if (!recordIntact(m_file, offset, consumed, m_path, QStringLiteral("pings"), m_readError)) {
        ping.beams.clear();
        m_cursor = size();
        return false;
    }
    m_cursor += consumed;
    if (!ping.beams.empty()) {
        ping.recordPosition = offset;
        ping.recordLength = qint32(consumed);
        ping.updateBeamsFromHeader();
        ping.storedRecordPosition = offset;
        ping.storedRecordLength = qint32(consumed);
    }
    return true;
}

int KongsbergPointReader::progressPercent() const
{
    if (!isOpen() || size() <= 0)
        return 0;
    return int(m_cursor * 100 / size());
}

bool KongsbergPointReader::hasGeographicPositions() const
{
    return true;
}

TvlHeaderSystems KongsbergPointReader::systems() const
{
    TvlHeaderSystems systems;
    for (const auto &[serial, model] : m_systems)
        systems.addSystemInfo(serial, QStringLiteral("EM%1").arg(model), echosounderSystemType);
    return systems;
}

void KongsbergPointReader::startPing(
    Data::PingResult &ping, quint16 serial, quint16 model, double time, double heading)
{
    m_systems.insert({ serial, model });
    ping.systemId = serial;
    ping.time = time;
    ping.heading = heading;
    ping.heave = 0.0;
    ping.pitch = 0.0;
    ping.roll = 0.0;
    ping.pingNumber = ++m_pingCounter;
    ping.flags |= pointPingFlags;
}

} // namespace Tvl::Decode::KongsbergEM

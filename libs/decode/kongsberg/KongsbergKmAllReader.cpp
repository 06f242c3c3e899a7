#include "decode/kongsberg/KongsbergKmAllReader.h"

#include "data/results/PingResult.h"

namespace Tvl::Decode {

namespace {

constexpr int pointParserMode = 1;

} // namespace

KongsbergKmAllReader::KongsbergKmAllReader(const ResultReaderOptions &options)
    : KongsbergPointReader(options, true)
    , m_parser(pointParserMode)
{ }

KongsbergKmAllReader::~KongsbergKmAllReader() = default;

qint64 KongsbergKmAllReader::datagramLengthHere() const
{
    const qint64 left = remaining();
    if (left < KongsbergEM::kmAllHeaderSize)
        return 0;
    const auto [type, length] = KongsbergEM::kmAllDatagramHeader(data() + m_cursor, left);
    if (type == 0 || qint64(length) < KongsbergEM::kmAllHeaderSize || qint64(length) > left)
        return 0;
    return qint64(length);
}

bool KongsbergKmAllReader::firstPosition(double &latitude, double &longitude)
{
    if (!isOpen() || size() <= 0)
        return false;
    m_cursor = 0;
    while (remaining() > KongsbergEM::kmAllHeaderSize) {
        // An unrecognised header ends the search: nothing after it can be framed.
        const qint64 length = datagramLengthHere();
        if (length == 0)
            return false;
        const char *datagram = data() + m_cursor;
        if (KongsbergEM::kmAllDatagramType(datagram, length) == KongsbergEM::kmAllType("#MRZ")
            && m_parser.parseKmAllDatagram(datagram, length)) {
            latitude = m_parser.pingLatitude;
            longitude = m_parser.pingLongitude;
            return true;
        }
        m_cursor += length;
    }
    return false;
}

qint64 KongsbergKmAllReader::consumeDatagram(Data::PingResult &ping)
{
    // A short tail, a length past the end or an unrecognised header ends the file.
    const qint64 length = datagramLengthHere();
    if (length == 0)
        return remaining();
    const char *datagram = data() + m_cursor;
    if (KongsbergEM::kmAllDatagramType(datagram, length) != KongsbergEM::kmAllType("#MRZ")
        || !m_parser.parseKmAllDatagram(datagram, length))
        return length;

    if (!m_placement.isPrepared())
        m_placement.prepare(
            m_parser.pingLongitude, m_parser.pingLatitude, m_parser.pingEllipsoidHeight);
    startPing(
        ping, m_parser.serialNumber, m_parser.modelNumber, m_parser.datagramTime, m_parser.heading);
    Math::Point3D reference(m_parser.pingLongitude, m_parser.pingLatitude,
        m_useNavigationHeight ? m_parser.pingEllipsoidHeight : m_parser.waterLevelZ);
    if (!m_placement.toTarget(reference))
        return length;
    m_placement.placeBeams(ping, m_parser.soundings, reference, m_parser.heading);
    return length;
}

} // namespace Tvl::Decode

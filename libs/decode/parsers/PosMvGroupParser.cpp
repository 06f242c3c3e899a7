#include "decode/parsers/PosMvGroupParser.h"

#include "util/NmeaChecksum.h"
#include "util/TimeConversion.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tvl::Decode {

namespace {

constexpr qint64 headerSize = 8;
// Bytes up to the time types and distance type, where the group data begin.
constexpr qint64 timeFieldsSize = 34;
constexpr qint32 gpsTimeType = 1;
constexpr qint32 minimumGpsWeek = 1024;
constexpr double maximumUtcOffset = 50.0;
constexpr double unknownLatency = 100.0;

// Bytes each group's fields need, counted from the group's start.
constexpr qint64 navigationSize = 94;
constexpr qint64 sensorNavigationSize = 106;
constexpr qint64 metricsSize = 70;
constexpr qint64 generalStatusSize = 46;
constexpr qint64 gnssStatusFixedSize = 64;
constexpr qint64 trueHeaveSize = 62;
constexpr qint64 receiverDataOffset = 42;

bool bit(quint32 word, int index)
{
    return (word >> index) & 1u;
}

} // namespace

PosMvGroupParser::PosMvGroupParser()
    : m_binary(false)
{ }

void PosMvGroupParser::reset()
{
    m_positions = {};
    m_motions = {};
    m_reference = PosMvGnssReference();
    m_trueHeave = PosMvTrueHeave();
    m_groups.clear();
}

double PosMvGroupParser::convertedTime(double time1, qint32 time1Type) const
{
    if (m_reference.gpsWeek <= minimumGpsWeek || !(m_reference.utcOffset > 0.0)
        || !(m_reference.utcOffset < maximumUtcOffset))
        return time1;
    double time = Util::gpsToUnixSeconds(
        m_reference.gpsWeek, time1, time1Type == gpsTimeType ? m_reference.utcOffset : 0.0);
    Util::alignToReferenceDay(time, m_reference.referenceTime);
    return time;
}

PosMvGroupHeader PosMvGroupParser::parseHeader(const quint8 *bytes, qint64 available) const
{
    if (!bytes || available < headerSize || std::memcmp(bytes, "$GRP", 4) != 0)
        return {};
    const qint64 length = qint64(m_binary.toUInt16(bytes + 6)) + headerSize;
    if (length > available)
        return {};
    PosMvGroupHeader header;
    header.start = bytes;
    header.length = qint32(length);
    header.groupId = m_binary.toUInt16(bytes + 4);
    // A group too short for its time fields keeps times of 0, which no caller accepts.
    if (length >= timeFieldsSize) {
        header.time1 = m_binary.toDouble(bytes + 8);
        header.time2 = m_binary.toDouble(bytes + 16);
        header.time1Type = bytes[32] & 0x0F;
        header.time2Type = bytes[32] >> 4;
    }
    header.time = convertedTime(header.time1, header.time1Type);
    return header;
}

const std::vector<PosMvGroupHeader> &PosMvGroupParser::parseAll(const quint8 *bytes, qint64 length)
{
    m_groups.clear();
    qint64 offset = 0;
    while (offset < length) {
        const PosMvGroupHeader header = parseHeader(bytes + offset, length - offset);
        if (!header.start || header.groupId == 0 || header.length <= 0)
            break;
        m_groups.push_back(header);
        offset += header.length;
    }
    return m_groups;
}

PosMvGroupHeader PosMvGroupParser::findLastGroup(const quint8 *bytes, qint64 length) const
{
    if (!bytes)
        return {};
    for (qint64 offset = length - headerSize; offset >= 0; --offset) {
        const PosMvGroupHeader header = parseHeader(bytes + offset, length - offset);
        if (header.start && header.groupId != 0 && header.length > 0)
            return header;
    }
    return {};
}

qint32 PosMvGroupParser::statusCode(quint32 w1, quint32 w2)
{
    if (bit(w1, 25)) {
        const int bits[] = { 30, 29, 28, 27, 26 };
        const qint32 codes[] = { 27, 26, 25, 22, 21 };
        for (int i = 0; i < 5; ++i)
            if (bit(w1, bits[i]))
                return codes[i];
        return 0;
    }
    if (bit(w1, 13)) {
        const int bits[] = { 22, 21, 20, 19, 18 };
        const qint32 codes[] = { 17, 16, 15, 12, 11 };
        for (int i = 0; i < 5; ++i)
            if (bit(w1, bits[i]))
                return codes[i];
        return 0;
    }
    if (bit(w2, 10))
        return 0;
    const int bits[] = { 17, 16, 15, 14, 13 };
    const qint32 codes[] = { 7, 6, 5, 3, 2 };
    for (int i = 0; i < 5; ++i)
        if (bit(w2, bits[i]))
            return codes[i];
    return 1;
}

bool PosMvGroupParser::parseGroup(const PosMvGroupHeader &header)
{
    if (!header.start)
        return false;
    const qint64 length = header.length;
    switch (header.groupId) {
    case 1:
        if (length < navigationSize)
            return false;
        parseNavigation(header, 0, false);
        return true;
    case 102:
    case 103:
        if (length < sensorNavigationSize)
            return false;
        parseNavigation(header, header.groupId - 101, true);
        return true;
    case 2:
    case 104:
    case 105:
        if (length < metricsSize)
            return false;
        parseMetrics(header, header.groupId == 2 ? 0 : header.groupId - 103);
        return true;
    case 10:
        if (length < generalStatusSize)
            return false;
        m_positions[0].quality = statusCode(
            m_binary.toUInt32(header.start + 38), m_binary.toUInt32(header.start + 42));
        return true;
    case 3:
        return parseGnssStatus(header, 1);
    case 11:
        return parseGnssStatus(header, 2);
    case 111:
        return parseTrueHeave(header);
    case 10001:
        return parseReceiverData(header);
    default:
        return false;
    }
}

void PosMvGroupParser::parseNavigation(const PosMvGroupHeader &header, int index, bool withHeave)
{
    const quint8 *g = header.start;
    PosMvPositionBlock &position = m_positions[index];
    position.latitude = m_binary.toDouble(g + 34);
    position.longitude = m_binary.toDouble(g + 42);
    position.altitude = m_binary.toDouble(g + 50);
    position.time = header.time;
    position.valid = true;

    PosMvMotionBlock &motion = m_motions[index];
    motion.roll = m_binary.toDouble(g + 70);
    motion.pitch = m_binary.toDouble(g + 78);
    motion.heading = m_binary.toDouble(g + 86);
    motion.heave = withHeave ? m_binary.toFloat(g + 102) : 0.0;
    motion.time = header.time;
    motion.attitudeValid = true;
    motion.heaveValid = withHeave;
}

void PosMvGroupParser::parseMetrics(const PosMvGroupHeader &header, int index)
{
    const quint8 *g = header.start;
    PosMvPositionBlock &position = m_positions[index];
    position.errorY = m_binary.toFloat(g + 34);
    position.errorX = m_binary.toFloat(g + 38);
    position.errorZ = m_binary.toFloat(g + 42);
    position.errorTime = header.time;
    position.errorsValid = true;

    PosMvMotionBlock &motion = m_motions[index];
    motion.rollError = m_binary.toFloat(g + 58);
    motion.pitchError = m_binary.toFloat(g + 62);
    motion.headingError = m_binary.toFloat(g + 66);
    motion.heaveError = 0.0;
    motion.time = header.time;
    motion.accuraciesValid = true;
}

bool PosMvGroupParser::parseGnssStatus(const PosMvGroupHeader &header, int index)
{
    const quint8 *g = header.start;
    if (header.length < 38)
        return false;
    const qint32 satellites = g[35];
    // The channel-status block has 20 bytes per tracked satellite.
    const qint64 channelBytes = std::max<qint64>(m_binary.toUInt16(g + 36), satellites * 20);
    if (header.length < gnssStatusFixedSize + channelBytes)
        return false;
    const quint8 *tail = g + channelBytes;
    const float hdop = m_binary.toFloat(tail + 38);
    const float vdop = m_binary.toFloat(tail + 42);
    const float latency = m_binary.toFloat(tail + 46);
    const qint32 week = m_binary.toInt32(tail + 52);
    const double offset = m_binary.toDouble(tail + 56);

    m_positions[index].quality = g[34];
    m_positions[index].diffAge = latency;
    if (week > minimumGpsWeek && offset > 0.0 && offset < maximumUtcOffset) {
        m_reference.header = header;
        m_reference.referenceTime = Util::gpsToUnixSeconds(
            week, header.time1, header.time1Type == gpsTimeType ? offset : 0.0);
        m_reference.gpsWeek = week;
        m_reference.utcOffset = offset;
        m_reference.hdop = hdop;
        m_reference.vdop = vdop;
        m_reference.dgpsLatency = latency;
        m_reference.satellites = satellites;
    }
    return true;
}

bool PosMvGroupParser::parseTrueHeave(const PosMvGroupHeader &header)
{
    const quint8 *g = header.start;
    if (header.length < trueHeaveSize)
        return false;
    if ((m_binary.toUInt32(g + 42) & 3u) != 3u) {
        m_trueHeave = PosMvTrueHeave();
        return false;
    }
    m_trueHeave.trueHeave = m_binary.toFloat(g + 34);
    m_trueHeave.realTimeHeave = m_binary.toFloat(g + 46);
    const double heaveDataTime = m_binary.toDouble(g + 54);
    if (header.time1 != 0.0 && !std::isnan(header.time1) && header.time > header.time1) {
        m_trueHeave.heaveTime = header.time - (header.time1 - heaveDataTime);
        m_trueHeave.latency = std::round(header.time1 - heaveDataTime);
        m_trueHeave.timeConverted = true;
        return true;
    }
    if (header.length > 0 && header.time1 == 0.0 && header.time2 == 0.0) {
        m_trueHeave.heaveTime = heaveDataTime;
        m_trueHeave.latency = unknownLatency;
        m_trueHeave.timeConverted = false;
        return true;
    }
    return false;
}

bool PosMvGroupParser::parseReceiverData(const PosMvGroupHeader &header)
{
    const quint8 *g = header.start;
    if (header.length < receiverDataOffset)
        return false;
    const qint64 count = m_binary.toUInt16(g + 40);
    if (receiverDataOffset + count > header.length)
        return false;
    const QString text
        = QString::fromLatin1(reinterpret_cast<const char *>(g + receiverDataOffset), int(count));
    const QStringList parts = text.split(QStringLiteral("\r\n"), Qt::KeepEmptyParts);
    if (parts.size() < 2)
        return false;

    bool updated = false;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        const int dollar = part.lastIndexOf(QLatin1Char('$'));
        const int star = part.lastIndexOf(QLatin1Char('*'));
        if (dollar < 0 || star < dollar)
            continue;
        const QString sentence = part.mid(dollar, star - dollar + 3);
        if (!Util::nmeaChecksumOk(sentence))
            continue;
        m_nmea.setReferenceTime(header.time);
        const ParsedSentence parsed = m_nmea.parse(sentence);
        if (!parsed.positionValid)
            continue;
        PosMvPositionBlock &position = m_positions[3];
        position.latitude = parsed.y;
        position.longitude = parsed.x;
        position.altitude = parsed.height;
        position.quality = parsed.quality;
        position.diffAge = parsed.diffAge;
        position.time = parsed.time.seconds();
        position.valid = true;
        updated = true;
    }
    return updated;
}

} // namespace Tvl::Decode

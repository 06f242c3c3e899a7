/*
 * Turns one navigation packet into position and attitude in degrees plus a full UTC time.
 * parsePacket tests the sync byte, length and checksums before it stores anything, reads the fixed
 * fields, then passes the status block to decodeStatusChannel. A packet carries one status
 * channel, so minute, offset and accuracies persist between calls, and one object must see the
 * packets of one stream in order. packetTimeFor runs last, because it combines the packet's
 * milliseconds with the minute and offset held by then.
 */
#include "decode/parsers/NcomParser.h"

#include "math/ScalarMath.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDebug>

namespace Tvl::Decode {

namespace {

constexpr qint32 ncomLength = 72;
constexpr qint32 mcomLength = 84;
constexpr quint8 ncomSync = 0xE7;
constexpr quint8 mcomSync = 0xE8;
constexpr double degreesPerRadian = 57.29577951308232;
constexpr double microRadian = 1e-6;
constexpr double heaveUnit = 0.002;
constexpr quint8 staleAge = 150;
// The device stamps its solution this much after the time it carries.
constexpr double solutionDelay = 0.005;

// Assembles three bytes, lowest first, and extends the sign by subtracting 2^24 when bit 23 is
// set: FF FF FF gives 16777215 - 16777216 = -1.
qint32 signed24(const char *bytes)
{
    const quint32 raw = quint32(quint8(bytes[0])) | (quint32(quint8(bytes[1])) << 8)
        | (quint32(quint8(bytes[2])) << 16);
    return (raw & 0x800000U) ? qint32(raw) - 0x1000000 : qint32(raw);
}

// Both first and last are included; the sum is kept modulo 256.
quint8 sumOfBytes(const quint8 *bytes, int first, int last)
{
    quint32 sum = 0;
    for (int i = first; i <= last; ++i)
        sum += bytes[i];
    return quint8(sum & 0xFFU);
}

} // namespace

NcomParser::NcomParser(bool isNcom)
    : m_isNcom(isNcom)
{ }

qint32 NcomParser::packetLength() const
{
    return m_isNcom ? ncomLength : mcomLength;
}

void NcomParser::reset(bool leapSecondsUnknown)
{
    *this = NcomParser(m_isNcom);
    // Must follow the assignment, which puts utcOffset back to its default of -18.
    utcOffset = leapSecondsUnknown ? 0 : -18;
}

bool NcomParser::checksumsOk(const quint8 *bytes) const
{
    // The three sums are cumulative and all start after the sync byte. They read up to the last
    // byte, so the packet length must be checked first.
    const int last = packetLength() - 1;
    return sumOfBytes(bytes, 1, 21) == bytes[22] && sumOfBytes(bytes, 1, 60) == bytes[61]
        && sumOfBytes(bytes, 1, last - 1) == bytes[last];
}

bool NcomParser::parsePacket(const char *bytes, qint64 size, double packetTime)
{
    const auto *raw = reinterpret_cast<const quint8 *>(bytes);
    if (!bytes || size < 1 || raw[0] != (m_isNcom ? ncomSync : mcomSync)) {
        qDebug() << "Packet is not starting with sync byte";
        return false;
    }
    if (size != packetLength()) {
        qDebug() << "Packet is not of the correct length";
        return false;
    }
    if (!checksumsOk(raw)) {
        qDebug() << "Checksum of message is invalid";
        return false;
    }

    Util::ByteReader reader(bytes, size);
    reader.seek(1);
    const quint16 milliseconds = reader.u16();
    navigationStatus = raw[21];
    reader.seek(23);
    latitude = reader.f64() * degreesPerRadian;
    longitude = reader.f64() * degreesPerRadian;
    altitude = reader.f32();
    heading = Math::normalizeAngle360(signed24(bytes + 52) * microRadian * degreesPerRadian);
    pitch = signed24(bytes + 55) * microRadian * degreesPerRadian;
    roll = signed24(bytes + 58) * microRadian * degreesPerRadian;
    if (m_isNcom) {
        // Must come before the rollover test below, so that a minute delivered by this very packet
        // is not advanced a second time.
        decodeStatusChannel(raw[62], bytes + 63);
    } else {
        // The longer packet has its heave values at 62, which moves the status channel to 74. In
        // the shorter one heave and delayedHeave are left untouched.
        reader.seek(62);
        heave = reader.i16() * heaveUnit;
        delayedHeave = reader.i16() * heaveUnit;
        decodeStatusChannel(raw[74], bytes + 75);
    }

    m_previousSecondsInMinute = m_secondsInMinute;
    m_secondsInMinute = milliseconds / 1000.0;
    // The minute rolled over before channel 0 came round to report it.
    if (m_secondsInMinute < 2.0 && m_previousSecondsInMinute > 50.0 && gpsMinutes != 0
        && gpsMinutes == m_previousGpsMinutes)
        gpsMinutes += 1;
    utcTime = packetTimeFor(packetTime);
    return true;
}

void NcomParser::decodeStatusChannel(quint8 channel, const char *data)
{
    Util::ByteReader reader(data, 8);
    const auto byteAt = [data](int offset) { return quint8(data[offset]); };
    switch (channel) {
    case 0:
        // Saved before the overwrite; the two differ when this report brought a new minute, and
        // that stops parsePacket from adding another.
        m_previousGpsMinutes = gpsMinutes;
        gpsMinutes = reader.i32();
        positionMode = byteAt(5);
        break;
    case 3:
        positionAccuracyValid = byteAt(6) < staleAge;
        northAccuracy = positionAccuracyValid ? reader.i16() * 0.001 : 0.0;
        eastAccuracy = positionAccuracyValid ? reader.i16() * 0.001 : 0.0;
        downAccuracy = positionAccuracyValid ? reader.i16() * 0.001 : 0.0;
        break;
    case 5: {
        attitudeAccuracyValid = byteAt(6) < staleAge;
        // A zero unit clears the accuracies when byte 6 is 150 or more.
        const double unit = attitudeAccuracyValid ? 1e-5 * degreesPerRadian : 0.0;
        headingAccuracy = reader.u16() * unit;
        pitchAccuracy = reader.u16() * unit;
        rollAccuracy = reader.u16() * unit;
        break;
    }
    case 16: {
        const quint8 flags = byteAt(7);
        // With bit 0 clear, the earlier offset stays in force.
        if (flags & 0x01U) {
            quint8 value = quint8(flags >> 1);
            if (flags & 0x40U)
                value |= 0x80U;
            utcOffset = qint8(value);
        }
        break;
    }
    case 40:
        if (!m_isNcom) {
            reader.seek(4);
            const quint16 latency = reader.u16();
            delayedHeaveLatency = latency * 0.01;
            delayedHeaveReceived = true;
            // 0xFFFF marks the latency as invalid, yet delayedHeaveLatency is still set (to
            // 655.35), so test this flag before using it.
            delayedHeaveValid = latency < 0xFFFFU;
        }
        break;
    default:
        break;
    }
}

double NcomParser::packetTimeFor(double packetTime) const
{
    const double leapSeconds = -utcOffset;
    if (gpsMinutes > 1000)
        return Util::gpsMinutesToUnixSeconds(quint32(gpsMinutes), m_secondsInMinute, leapSeconds)
            - solutionDelay;
    // Without the minute count the minute comes from the receive time.
    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    // Adding the leap seconds moves the UTC receive time to GPS time, so its seconds compare with
    // those of the packet.
    Util::splitSeconds(
        packetTime + leapSeconds, year, month, day, hour, minute, second, millisecond);
    // Wraps the gap to within half a minute. Received at second 1.2 with 59.9 in the packet: -58.7
    // becomes 1.3, so the packet is dated 1.3 s before reception, less the solution delay.
    double difference = second + millisecond * 0.001 - m_secondsInMinute;
    if (difference > 30.0)
        difference -= 60.0;
    else if (difference < -30.0)
        difference += 60.0;
    return packetTime - difference - solutionDelay;
}

} // namespace Tvl::Decode

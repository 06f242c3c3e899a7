/*
 * Checks raw ANPP packets and decodes them into one state that gathers an output cycle. isValid
 * has to pass before decode, which takes the length byte as it stands. closesCycle compares an id
 * with the last decoded one, so it must be asked before that packet is decoded; clear then starts
 * the next cycle.
 */
#include "traject/AnppPacketState.h"

#include "util/ByteReader.h"
#include "util/Crc16Ccitt.h"

#include <QDebug>

namespace Tvl::Traject {

quint16 AnppPacketState::crc(const quint8 *data, qint64 length)
{
    return Util::crc16Ccitt(data, length, 0xFFFF);
}

qint64 AnppPacketState::packetLength(const quint8 *at, qint64 remaining)
{
    return remaining >= headerSize ? qint64(at[2]) + headerSize : 0;
}

bool AnppPacketState::isValid(const quint8 *at, qint64 remaining)
{
    const qint64 length = packetLength(at, remaining);
    // A length of 0 means an incomplete header; a packet without data still counts 5. A length
    // byte of 100 needs 105 bytes here.
    if (length == 0 || length > remaining)
        return false;
    // The CRC is stored low byte first: 0x34, 0x12 reads as 0x1234.
    const quint16 stored = quint16(at[3] | (at[4] << 8));
    return crc(at + headerSize, at[2]) == stored;
}

void AnppPacketState::clear()
{
    *this = AnppPacketState();
}

bool AnppPacketState::closesCycle(quint8 packetId) const
{
    // After id 28, a 20 closes the cycle but another 28 does not.
    return systemStateSeen && packetId < lastPacketId;
}

double AnppPacketState::cycleTime() const
{
    return unixSeconds + microseconds * 1e-6;
}

void AnppPacketState::decode(const quint8 *packet)
{
    const quint8 id = packet[1];
    const quint8 length = packet[2];
    // Set for undecoded ids too, so the order check sees every packet passed in.
    lastPacketId = id;
    Util::ByteReader r(reinterpret_cast<const char *>(packet + headerSize), length);
    switch (id) {
    case idSystemState:
        // A short packet leaves the earlier values and systemStateSeen as they were.
        if (length < 100)
            break;
        systemStatus = r.u16();
        filterStatus = r.u16();
        unixSeconds = r.u32();
        microseconds = r.u32();
        latitude = r.f64();
        longitude = r.f64();
        height = r.f64();
        // The reads so far end at byte 36, so this skips 28 bytes.
        r.seek(64);
        roll = r.f32();
        pitch = r.f32();
        heading = r.f32();
        // Three floats from byte 88 end at 100, the least length accepted above.
        r.seek(88);
        latitudeDeviation = r.f32();
        longitudeDeviation = r.f32();
        heightDeviation = r.f32();
        systemStateSeen = true;
        break;
    case idUnixTime:
        if (length < 8)
            break;
        timeSeconds = r.u32();
        timeMicroseconds = r.u32();
        qDebug() << "newtime" << timeSeconds << timeMicroseconds;
        unixTimeSeen = true;
        break;
    case idEulerDeviation:
        if (length < 12)
            break;
        rollDeviation = r.f32();
        pitchDeviation = r.f32();
        headingDeviation = r.f32();
        break;
    case idHeave:
        if (length < 16)
            break;
        for (float &h : heave)
            h = r.f32();
        break;
    default:
        // Raw sensor packets and the rest add nothing to a record.
        break;
    }
}

} // namespace Tvl::Traject

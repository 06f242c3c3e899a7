#pragma once

// Packets of the lidar, Septentrio and MAVLink decoders, laid out by hand after the makers'
// public packet descriptions.

#include "decode/parsers/MavLinkFrameParser.h"
#include "util/ByteWriter.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace DecoderTestPackets {

// ---- Septentrio SBF: sync, CRC (not tested), ID, Length, then the body from byte 8.
inline QByteArray sbfBlock(quint16 id, quint16 length, quint32 tow, quint16 week)
{
    QByteArray block(length, '\0');
    Tvl::Util::ByteWriter writer(block);
    writer.u8(0x24);
    writer.u8(0x40);
    writer.u16(0);
    writer.u16(id);
    writer.u16(length);
    writer.u32(tow);
    writer.u16(week);
    return block;
}

// TOW 345600 s of week 2300: 2024-02-07 00:00:00 GPS.
constexpr quint32 sbfTow = 345600000U;
constexpr quint16 sbfWeek = 2300;

inline QByteArray pvtGeodetic(quint32 tow = sbfTow, quint16 week = sbfWeek, quint16 id = 4007)
{
    QByteArray block = sbfBlock(id, 96, tow, week);
    Tvl::Util::ByteWriter writer(block);
    writer.seek(14);
    writer.u8(4); // RTK fixed
    writer.seek(16);
    writer.f64(0.9);
    writer.f64(0.1);
    writer.f64(45.5);
    writer.seek(78);
    writer.u16(150);
    return block;
}

inline QByteArray posCovGeodetic(quint32 tow = sbfTow, quint16 week = sbfWeek)
{
    QByteArray block = sbfBlock(5906, 56, tow, week);
    Tvl::Util::ByteWriter writer(block);
    writer.seek(16);
    for (const float value : { 0.25F, 0.0625F, 1.0F, 0.5F, 0.01F, 0.02F, 0.03F, 0.04F })
        writer.f32(value);
    return block;
}

inline QByteArray attEuler(float heading, float pitch, float roll, quint32 tow = sbfTow)
{
    QByteArray block = sbfBlock(5938, 44, tow, sbfWeek);
    Tvl::Util::ByteWriter writer(block);
    writer.seek(20);
    writer.f32(heading);
    writer.f32(pitch);
    writer.f32(roll);
    return block;
}

inline QByteArray attCovEuler(float head, float pitch, float roll, quint32 tow = sbfTow)
{
    QByteArray block = sbfBlock(5939, 40, tow, sbfWeek);
    Tvl::Util::ByteWriter writer(block);
    writer.seek(16);
    writer.f32(head);
    writer.f32(pitch);
    writer.f32(roll);
    return block;
}

// 2024-02-04 12:00:00 UTC, 18 leap seconds.
inline QByteArray receiverTime()
{
    QByteArray block = sbfBlock(5914, 24, sbfTow, sbfWeek);
    Tvl::Util::ByteWriter writer(block);
    writer.seek(14);
    for (const qint8 value : { 24, 2, 4, 12, 0, 0, 18 })
        writer.i8(value);
    return block;
}

struct BaseVector
{
    double east;
    double north;
    double up;
    quint16 referenceId;
};

inline QByteArray baseVectorGeod(const std::vector<BaseVector> &vectors, int length = -1)
{
    const int needed = 16 + 52 * int(vectors.size());
    QByteArray block = sbfBlock(4028, quint16(length < 0 ? needed : length), sbfTow, sbfWeek);
    if (block.size() < needed)
        block.resize(needed);
    Tvl::Util::ByteWriter writer(block);
    writer.seek(14);
    writer.u8(quint8(vectors.size()));
    writer.u8(52);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        const qint64 start = 16 + 52 * qint64(i);
        writer.seek(start + 4);
        writer.f64(vectors[i].east);
        writer.f64(vectors[i].north);
        writer.f64(vectors[i].up);
        writer.seek(start + 44);
        writer.u16(vectors[i].referenceId);
    }
    return block;
}

// ---- MAVLink
inline QByteArray mavlinkV1(quint32 messageId, const QByteArray &payload, quint8 sequence = 0)
{
    QByteArray frame;
    Tvl::Util::ByteWriter writer(frame);
    writer.u8(0xFE);
    writer.u8(quint8(payload.size()));
    writer.u8(sequence);
    writer.u8(1);
    writer.u8(1);
    writer.u8(quint8(messageId));
    writer.write(payload);
    using Parser = Tvl::Decode::MavLinkFrameParser;
    quint16 crc = Parser::crc16(frame.constData() + 1, frame.size() - 1);
    const char extra = char(Parser::crcExtra(messageId));
    writer.u16(Parser::crc16(&extra, 1, crc));
    return frame;
}

inline QByteArray mavlinkV2(quint32 messageId, const QByteArray &payload)
{
    QByteArray frame;
    Tvl::Util::ByteWriter writer(frame);
    writer.u8(0xFD);
    writer.u8(quint8(payload.size()));
    writer.u8(0);
    writer.u8(0);
    writer.u8(3);
    writer.u8(1);
    writer.u8(1);
    writer.u16(quint16(messageId));
    writer.u8(quint8(messageId >> 16));
    writer.write(payload);
    using Parser = Tvl::Decode::MavLinkFrameParser;
    quint16 crc = Parser::crc16(frame.constData() + 1, frame.size() - 1);
    const char extra = char(Parser::crcExtra(messageId));
    writer.u16(Parser::crc16(&extra, 1, crc));
    return frame;
}

inline QByteArray attitudePayload(float roll, float pitch, float yaw)
{
    QByteArray payload;
    Tvl::Util::ByteWriter writer(payload);
    writer.u32(1000);
    writer.f32(roll);
    writer.f32(pitch);
    writer.f32(yaw);
    writer.zeros(12);
    return payload;
}

inline QByteArray globalPositionPayload(qint32 lat, qint32 lon, qint32 alt)
{
    QByteArray payload;
    Tvl::Util::ByteWriter writer(payload);
    writer.u32(1000);
    writer.i32(lat);
    writer.i32(lon);
    writer.i32(alt);
    writer.zeros(12);
    return payload;
}

// ---- Velodyne: 12 blocks of 100 bytes, timestamp at 1200, return mode and product at 1204.
inline QByteArray velodyneData(quint8 product, const std::vector<quint16> &azimuths,
    quint32 microseconds, quint16 distance = 500, quint8 reflectivity = 7)
{
    QByteArray packet(1206, '\0');
    Tvl::Util::ByteWriter writer(packet);
    for (int block = 0; block < 12; ++block) {
        writer.seek(block * 100);
        writer.u16(0xEEFF);
        writer.u16(azimuths[std::size_t(block) % azimuths.size()]);
        for (int record = 0; record < 32; ++record) {
            writer.u16(distance);
            writer.u8(reflectivity);
        }
    }
    writer.seek(1200);
    writer.u32(microseconds);
    writer.u8(0x37); // strongest return
    writer.u8(product);
    return packet;
}

// Azimuths 0.2 degree apart from the first, wrapped at 360.
inline std::vector<quint16> velodyneAzimuths(int first)
{
    std::vector<quint16> azimuths;
    for (int block = 0; block < 12; ++block)
        azimuths.push_back(quint16((first + 20 * block) % 36000));
    return azimuths;
}

inline QByteArray velodynePosition(
    quint8 top, quint8 bottom, quint32 microseconds, quint8 pps, const QByteArray &nmea)
{
    QByteArray packet(512, '\0');
    Tvl::Util::ByteWriter writer(packet);
    writer.seek(187);
    writer.u8(top);
    writer.u8(bottom);
    writer.seek(198);
    writer.u32(microseconds);
    writer.seek(202);
    writer.u8(pps);
    writer.seek(206);
    writer.write(nmea.left(128));
    packet.resize(512);
    return packet;
}

// ---- Sick LMDscandata: fields between STX and ETX, one channel of 16-bit distances.
inline QByteArray sickTelegram(const QString &scale, const QStringList &distances,
    const QStringList &rssi = {}, bool withEncoder = false)
{
    QStringList fields = { "sRA", "LMDscandata", "1", "1", "89A27F", "0", "0", "1A", "2B",
        "5F5E100", "5F5E200", "0", "0", "0", "0", "0", "1388", "168" };
    if (withEncoder)
        fields << "1"
               << "3E8"
               << "0";
    else
        fields << "0";
    fields << "1"
           << "DIST1" << scale << "0"
           << "0"
           << "1388" << QString::number(distances.size(), 16).toUpper();
    fields << distances;
    if (rssi.isEmpty()) {
        fields << "0";
    } else {
        fields << "1"
               << "RSSI1"
               << "3F800000"
               << "0"
               << "0"
               << "1388" << QString::number(rssi.size(), 16).toUpper() << rssi;
    }
    fields << "0"
           << "0"
           << "0"
           << "0"
           << "0";
    return '\x02' + fields.join(' ').toLatin1() + '\x03';
}

// ---- Optech Polaris point packet.
struct OptechPoint
{
    float horizontal;
    float elevation;
    float range;
    float intensity;
    double time;
    quint8 echo;
};

inline QByteArray optechPacket(const std::vector<OptechPoint> &points, qint32 type = 1)
{
    QByteArray packet;
    Tvl::Util::ByteWriter writer(packet);
    writer.i32(type);
    writer.i32(qint32(points.size()));
    for (const OptechPoint &point : points) {
        writer.f32(point.horizontal);
        writer.f32(point.elevation);
        writer.f32(point.range);
        writer.f32(point.intensity);
        writer.f64(point.time);
        writer.u8(point.echo);
        writer.zeros(7);
    }
    return packet;
}

} // namespace DecoderTestPackets

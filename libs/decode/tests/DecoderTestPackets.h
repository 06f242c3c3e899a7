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

inline QByteArray pvtGeodetic(
    quint32 tow = sbfTow, quint16 week = sbfWeek, quint16 id = 4007, quint16 meanCorrAge = 150)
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
    writer.u16(meanCorrAge);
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

// ---- Ouster: 16 blocks of 20 + 12 C bytes.
struct OusterBlock
{
    quint64 nanoseconds;
    quint16 frameId;
    quint32 encoder;
    quint32 range; // every channel's raw range, mm
    quint32 status = 0xFFFFFFFF;
};

inline QByteArray ousterPacket(int channels, const std::vector<OusterBlock> &blocks)
{
    const int blockBytes = 20 + 12 * channels;
    QByteArray packet(16 * blockBytes, '\0');
    Tvl::Util::ByteWriter writer(packet);
    for (int k = 0; k < 16; ++k) {
        const OusterBlock &block = blocks[std::size_t(k) % blocks.size()];
        writer.seek(k * blockBytes);
        writer.u64(block.nanoseconds);
        writer.u16(quint16(k));
        writer.u16(block.frameId);
        writer.u32(block.encoder);
        for (int c = 0; c < channels; ++c) {
            writer.seek(k * blockBytes + 16 + 12 * c);
            writer.u32(block.range);
            writer.u8(quint8(c));
        }
        writer.seek(k * blockBytes + blockBytes - 4);
        writer.u32(block.status);
    }
    return packet;
}

// ---- Hesai: blocks of 2 + 4 L bytes from byte 12, the 28-byte tail at the end.
struct HesaiTail
{
    char returnMode = '7';
    quint16 rpm = 600;
    int year = 2023, month = 11, day = 14, hour = 22, minute = 13, second = 20;
    quint32 microseconds = 500000;
};

inline QByteArray hesaiPacket(int size, int lasers, int blocks,
    const std::vector<quint16> &azimuths, quint16 distance, const HesaiTail &tail = {})
{
    QByteArray packet(size, '\0');
    Tvl::Util::ByteWriter writer(packet);
    writer.u8(0xEE);
    writer.u8(0xFF);
    writer.u8(6);
    writer.u8(1);
    writer.seek(6);
    writer.u8(quint8(lasers));
    writer.u8(quint8(blocks));
    writer.seek(9);
    writer.u8(4); // 4 mm a unit
    const int blockBytes = 2 + 4 * lasers;
    for (int b = 0; b < blocks && 12 + blockBytes * (b + 1) <= size - 28; ++b) {
        writer.seek(12 + blockBytes * b);
        writer.u16(azimuths[std::size_t(b) % azimuths.size()]);
        for (int j = 0; j < lasers; ++j) {
            writer.u16(distance);
            writer.u8(quint8(j + 10));
            writer.u8(0);
        }
    }
    writer.seek(size - 28 + 10);
    writer.u8(quint8(tail.returnMode));
    writer.u16(tail.rpm);
    for (const int value :
        { tail.year - 1900, tail.month, tail.day, tail.hour, tail.minute, tail.second })
        writer.u8(quint8(value));
    writer.u32(tail.microseconds);
    return packet;
}

// ---- RoboSense RS-LiDAR-16: big-endian, 12 blocks of 100 bytes from byte 42.
inline QByteArray roboSensePacket(const std::vector<quint16> &azimuths, quint16 distance)
{
    QByteArray packet(1248, '\0');
    Tvl::Util::ByteWriter writer(packet, QSysInfo::BigEndian);
    writer.write(QByteArray("\x55\xAA\x05\x0A\x5A\xA5\x50\xA0", 8));
    writer.seek(20);
    for (const int value : { 23, 11, 14, 22, 13, 20 })
        writer.u8(quint8(value));
    writer.u16(250); // ms
    writer.u16(100); // us
    writer.u8(1);
    for (int k = 0; k < 12; ++k) {
        writer.seek(42 + 100 * k);
        writer.u8(0xFF);
        writer.u8(0xEE);
        writer.u16(azimuths[std::size_t(k) % azimuths.size()]);
        for (int i = 0; i < 32; ++i) {
            writer.u16(distance);
            writer.u8(quint8(i));
        }
    }
    writer.seek(1246);
    writer.u8(0x00);
    writer.u8(0xFF);
    return packet;
}

// ---- Livox: 18-byte header, then points of the data type.
inline QByteArray livoxPacket(quint8 dataType, quint8 stampType, quint64 stamp, int size = 1362,
    qint32 x = 1000, qint32 y = 2000, qint32 z = 3000, quint8 tag = 0x05)
{
    QByteArray packet(size, '\0');
    Tvl::Util::ByteWriter writer(packet);
    writer.u8(5);
    writer.u8(1);
    writer.u8(1);
    writer.seek(8);
    writer.u8(stampType);
    writer.u8(dataType);
    writer.u64(stamp);
    const int pointSize = dataType == 0 ? 13 : dataType == 2 ? 14 : dataType == 4 ? 28 : 42;
    const int returns = dataType == 4 ? 2 : dataType == 7 ? 3 : 1;
    for (int i = 0; 18 + pointSize * (i + 1) <= size; ++i) {
        writer.seek(18 + pointSize * i);
        for (int r = 0; r < returns; ++r) {
            writer.i32(x + r);
            writer.i32(y);
            writer.i32(z);
            writer.u8(quint8(50 + r));
            if (dataType != 0)
                writer.u8(quint8(tag + r));
        }
    }
    return packet;
}

// ---- Merlin: "@", counts and rate (big-endian), clock, ASCII time, points, line feeds.
struct MerlinPoint
{
    quint16 range; // cm, 0xFFFF no echo
    quint16 intensity;
    quint16 angle; // 0.01 degree
};

inline QByteArray merlinPacket(const std::vector<MerlinPoint> &points, quint8 clock = 2,
    quint16 rate = 1000, quint16 step = 250)
{
    QByteArray packet;
    Tvl::Util::ByteWriter writer(packet, QSysInfo::BigEndian);
    writer.u8('@');
    writer.u16(quint16(points.size()));
    writer.u16(rate);
    writer.u16(step);
    writer.u8(clock);
    writer.write(QByteArray("221320")); // 22:13:20
    writer.write(QByteArray("02500")); // .25 s in units of 0.1 ms
    writer.zeros(2);
    writer.write(QByteArray("141123")); // 14 November 2023
    writer.zeros(2);
    writer.u8(10);
    for (const MerlinPoint &point : points) {
        writer.u8(0);
        writer.u16(point.range);
        writer.u16(point.intensity);
        writer.u16(point.angle);
        writer.u8(0);
    }
    writer.u8(10);
    return packet;
}

} // namespace DecoderTestPackets

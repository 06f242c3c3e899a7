#pragma once

// Hand-built XTF files (1024-byte header with six channel entries, more in the blocks after
// it): the file header, packets, an attitude packet and a multibeam ping of type 28; and files
// in the layout QINSy writes for an R2Sonic multibeam (raw navigation of type 107, attitude of
// type 3, pings of type 65 that carry the sonar's own "BTH0" packet behind the ping header).

#include "decode/tests/R2SonicTestPackets.h"
#include "util/ByteWriter.h"

#include <QByteArray>

#include <cmath>
#include <vector>

namespace XtfTestPackets {

using Tvl::Util::ByteWriter;

struct Channel
{
    quint8 type;
    quint8 subChannel;
    const char *name;
    float starboard;
    float forward;
};

// File header with the channel records (in the header and after it, up to the data start).
inline QByteArray header(const std::vector<Channel> &channels, quint16 bathymetryCount,
    quint16 sonarCount, float antennaForward = 0.0f)
{
    const int extra = int(channels.size()) - 6;
    const int blocks = extra <= 0 ? 0 : extra / 8 + 1;
    QByteArray bytes(1024 * (1 + blocks), '\0');
    ByteWriter w(bytes);
    w.seek(34);
    w.u16(15);
    w.seek(164);
    w.u16(1);
    w.u16(sonarCount);
    w.u16(bathymetryCount);
    w.seek(216);
    w.f32(antennaForward);
    w.seek(248);
    w.f32(1.25f);
    w.f32(0.5f);
    for (size_t i = 0; i < channels.size(); ++i) {
        const qint64 at = i < 6 ? 256 + qint64(i) * 128 : 1024 + qint64(i - 6) * 128;
        w.seek(at);
        w.u8(channels[i].type);
        w.u8(channels[i].subChannel);
        w.seek(at + 12);
        w.write(channels[i].name, int(qstrlen(channels[i].name)));
        w.seek(at + 48);
        w.f32(channels[i].starboard);
        w.f32(channels[i].forward);
        w.f32(2.0f);
        w.f32(90.0f); // yaw
        w.f32(1.0004f); // pitch, rounded to 1.0
    }
    return bytes;
}

inline QByteArray packet(quint8 type, qint64 size)
{
    QByteArray bytes(int(size), '\0');
    ByteWriter w(bytes);
    w.u16(0xFACE);
    w.u8(type);
    w.seek(10);
    w.u32(quint32(size));
    return bytes;
}

inline QByteArray attitude()
{
    QByteArray bytes = packet(3, 64);
    ByteWriter w(bytes);
    w.seek(46);
    w.u32(90000000);
    return bytes;
}

inline QByteArray ping(float velocityField = 750.0f, quint8 month = 7)
{
    QByteArray bytes = packet(28, 5 * 64);
    ByteWriter w(bytes);
    w.seek(3);
    w.u8(1);
    w.u16(1);
    w.seek(14);
    w.u16(2021);
    w.u8(month);
    w.u8(4);
    w.seek(32);
    w.f32(velocityField);
    return bytes;
}

// Date and time fields of XTF packets, with the milliseconds they stand for.
struct Stamp
{
    quint16 year = 2021;
    quint8 month = 7;
    quint8 day = 4;
    quint8 hour = 10;
    quint8 minute = 20;
    quint8 second = 30;
    quint16 millisecond = 0;

    // Seconds since 1970 (2021-07-04 is day 18812).
    double seconds() const
    {
        return 18812.0 * 86400.0 + hour * 3600.0 + minute * 60.0 + second + millisecond / 1000.0;
    }
    quint32 millisecondOfDay() const
    {
        return quint32(((hour * 60 + minute) * 60 + second) * 1000 + millisecond);
    }
    // The stamp `ms` milliseconds later, within the same day.
    Stamp plus(int ms) const
    {
        Stamp next = *this;
        int total = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond + ms;
        next.millisecond = quint16(total % 1000);
        total /= 1000;
        next.second = quint8(total % 60);
        total /= 60;
        next.minute = quint8(total % 60);
        next.hour = quint8(total / 60);
        return next;
    }
};

inline void writeDate(ByteWriter &w, const Stamp &t)
{
    w.u16(t.year);
    w.u8(t.month);
    w.u8(t.day);
    w.u8(t.hour);
    w.u8(t.minute);
    w.u8(t.second);
}

// Raw navigation, type 107: time to tenths of milliseconds, latitude, longitude, height.
inline QByteArray navigation(const Stamp &t, double latitude, double longitude)
{
    QByteArray bytes = packet(107, 64);
    ByteWriter w(bytes);
    w.seek(14);
    writeDate(w, t);
    w.u16(quint16(t.millisecond * 10));
    w.f64(latitude);
    w.f64(longitude);
    w.f64(0.0);
    return bytes;
}

// Attitude, type 3: pitch, roll, heave, heading and its own date and time.
inline QByteArray attitudeAt(const Stamp &t, float heading)
{
    QByteArray bytes = packet(3, 64);
    ByteWriter w(bytes);
    w.seek(46);
    w.u32(t.millisecondOfDay());
    w.f32(heading);
    writeDate(w, t);
    w.u16(t.millisecond);
    return bytes;
}

// A ping of type 65 (or another type that carries a sonar packet): the 256-byte ping header
// with the time to hundredths and the attitude time tag of the milliseconds, then `body`.
inline QByteArray embeddedPing(
    const Stamp &t, quint32 pingNumber, const QByteArray &body, quint8 type = 65, quint8 head = 0)
{
    QByteArray bytes = packet(type, 256 + body.size());
    ByteWriter w(bytes);
    w.seek(3);
    w.u8(head);
    w.seek(14);
    writeDate(w, t);
    w.u8(quint8(t.millisecond / 10));
    w.seek(28);
    w.u32(pingNumber);
    w.f32(750.0f);
    w.seek(224);
    w.u32(t.millisecondOfDay());
    w.seek(256);
    w.write(body);
    return bytes;
}

// An R2Sonic bathymetry packet of `beams` beams: angles evenly from -60 to +60 degrees,
// two-way ranges of 0.04 s / cos(angle) (a flat seabed 30 m down at 1500 m/s), intensities
// 1 to `beams`, every quality nibble 0xC and no steering along track. Its own time lies about a
// day before the XTF ping header's, so that a reading that took it would show.
inline QByteArray bathymetry(quint32 pingNumber, quint16 beams)
{
    R2SonicTestPackets::PingHeader head;
    head.seconds = 1625300000u;
    head.pingNumber = pingNumber;
    head.soundSpeed = 1500.0f;
    head.points = beams;
    head.steeringVertical = 0.0f;
    const double first = -60.0 * 3.14159265358979323846 / 180.0;
    std::vector<quint16> ranges;
    std::vector<quint16> intensities;
    for (quint16 i = 0; i < beams; ++i) {
        const double angle = first - 2.0 * first * i / double(beams - 1);
        ranges.push_back(quint16(std::lround(0.04 / std::cos(angle) * 100000.0)));
        intensities.push_back(quint16(i + 1));
    }
    QByteArray qualities;
    for (int word = 0; word < (beams + 7) / 8; ++word)
        qualities += R2SonicTestPackets::u32s({ 0xCCCCCCCCu });
    return R2SonicTestPackets::Packet("BTH0")
        .section("H0", head.body())
        .section("R0", R2SonicTestPackets::scaledU16(1.0f / 100000.0f, ranges))
        .section("A0", R2SonicTestPackets::floats({ float(first), float(-first) }))
        .section("I1", R2SonicTestPackets::scaledU16(0.0f, intensities))
        .section("Q0", qualities)
        .bytes();
}

// The multibeam channel of such a file: bathymetry, sub-channel 0, 0.5 m to starboard, 1 m
// forward and 2 m down, turned 90 degrees (as header() writes them).
inline const std::vector<Channel> qinsyChannels = { { 3, 0, "R2Sonic 2024", 0.5f, 1.0f } };

// The file header with that channel, the head not pitched and the motion sensor without
// angle offsets, so that the head looks straight down.
inline QByteArray qinsyHeader()
{
    QByteArray bytes = header(qinsyChannels, 1, 0);
    ByteWriter w(bytes);
    w.seek(248);
    w.f32(0.0f);
    w.f32(0.0f);
    w.seek(256 + 64);
    w.f32(0.0f);
    return bytes;
}

// A whole file: per ping a position and an attitude 5 ms before it, pings 100 ms apart.
inline QByteArray qinsyFile(int pings, quint16 beams, const Stamp &start = Stamp())
{
    QByteArray bytes = qinsyHeader();
    for (int i = 0; i < pings; ++i) {
        const Stamp ping = start.plus(100 * i + 7);
        const Stamp nav = start.plus(100 * i + 2);
        bytes += navigation(nav, 52.0, 3.5);
        bytes += attitudeAt(nav, 0.0f);
        bytes += embeddedPing(ping, quint32(1000 + i), bathymetry(quint32(1000 + i), beams));
    }
    // Positions and attitude a little past the last ping, so that it lies inside them.
    const Stamp after = start.plus(100 * pings + 2);
    bytes += navigation(after, 52.0, 3.5);
    bytes += attitudeAt(after, 0.0f);
    return bytes;
}

inline const std::vector<Channel> twoHeads
    = { { 1, 0, "Sonar", 0.0f, 0.0f }, { 3, 1, "Port head", -1.0f, 3.0f },
          { 3, 2, "Starboard head", 1.0f, 3.0f }, { 3, 3, "Third", 0.0f, 9.0f } };

} // namespace XtfTestPackets

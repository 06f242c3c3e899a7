#pragma once

// Hand-built XTF files (1024-byte header with six channel entries, more in the blocks after
// it): the file header, packets, an attitude packet and a multibeam ping of type 28.

#include "util/ByteWriter.h"

#include <QByteArray>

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

inline const std::vector<Channel> twoHeads
    = { { 1, 0, "Sonar", 0.0f, 0.0f }, { 3, 1, "Port head", -1.0f, 3.0f },
          { 3, 2, "Starboard head", 1.0f, 3.0f }, { 3, 3, "Third", 0.0f, 9.0f } };

} // namespace XtfTestPackets

#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Little-endian Knudsen records of protocol version 4 (and the header of version 3).
namespace KnudsenTestRecords {

inline QByteArray record(int version, quint32 type, int size, qint64 dataLength = -1)
{
    QByteArray bytes(size, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.u32(quint32(size));
    w.write("HEADERSTART", 11);
    if (version == 3) {
        w.i16(2);
        w.u16(quint16(type));
    } else {
        w.i32(2);
        w.u32(type);
    }
    w.seek(23);
    w.u32(quint32(dataLength < 0 ? size - 27 : dataLength));
    bytes.resize(size);
    return bytes;
}

struct Channel
{
    std::vector<quint16> samples;
    float depth = 10.5f;
};

// An echogram pinged 2023-03-14 10:20:30.25 UTC with a geographic position, motion and draft.
inline QByteArray echogram(const std::vector<Channel> &channels, quint16 depthUnit = 0,
    qint64 dataLength = 13407, quint32 motionSeconds = 1678789230u)
{
    QByteArray bytes = record(4, 14, int(176 + 3316 * channels.size()), dataLength);
    Tvl::Util::ByteWriter w(bytes);
    w.seek(29);
    w.u16(quint16(channels.size()));
    w.u16(321);
    w.seek(39);
    w.u16(depthUnit);
    w.u16(1500);
    w.seek(53);
    for (quint16 v : { 14, 3, 2023, 10, 20, 30, 250 })
        w.u16(v);
    w.seek(85);
    w.f64(52.5);
    w.f64(4.25);
    w.i16(1);
    w.seek(105);
    w.u32(1678789229u);
    w.u32(500);
    w.f32(0.25f);
    w.f32(1.5f);
    w.f32(-0.5f);
    w.f32(90.0f);
    w.seek(131);
    w.u32(motionSeconds);
    w.u32(100);
    w.seek(155);
    w.f32(0.8f);
    w.f64(3.5);
    w.seek(168);
    w.u16(4);
    for (size_t c = 0; c < channels.size(); ++c) {
        const qint64 at = 176 + 3316 * qint64(c);
        w.seek(at);
        w.f32(200000.0f);
        w.seek(at + 28);
        w.u32(quint32(channels[c].samples.size()));
        w.seek(at + 80);
        w.f32(0.5f);
        w.seek(at + 88);
        w.f32(0.0f);
        w.f32(30.0f);
        w.f32(0.1f);
        w.f32(channels[c].depth);
        w.f32(42.0f);
        w.seek(at + 110);
        for (quint16 s : channels[c].samples)
            w.u16(s);
    }
    return bytes;
}

} // namespace KnudsenTestRecords

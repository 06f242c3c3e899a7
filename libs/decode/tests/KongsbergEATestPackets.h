#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Kongsberg EA raw sample datagrams and binary depth telegrams, little-endian.
namespace KongsbergEATestPackets {

// 2023-03-14 10:20:30 UTC as 100-ns ticks since 1601.
constexpr quint64 fileTime = (1678789230ull + 11644473600ull) * 10000000ull;

inline QByteArray raw(qint32 offset, const std::vector<qint16> &samples, quint64 ticks = fileTime)
{
    QByteArray bytes(84, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.write("RAW0", 4);
    w.u32(quint32(ticks & 0xFFFFFFFFu));
    w.u32(quint32(ticks >> 32));
    w.i16(2);
    w.seek(20);
    w.f32(38000.0f);
    w.f32(1000.0f);
    w.seek(36);
    w.f32(1.0f / 8192.0f);
    w.f32(1500.0f);
    w.f32(0.01f);
    w.seek(76);
    w.i32(offset);
    w.i32(qint32(samples.size()));
    for (qint16 s : samples)
        w.i16(s);
    return bytes;
}

inline QByteArray binaryDepth(int size, const char *clock)
{
    QByteArray bytes(size, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.write("D3,", 3);
    w.write(clock, 8);
    w.write(",", 1);
    w.f32(25.5f);
    w.f32(-30.25f);
    w.seek(24);
    w.f32(1490.0f);
    w.f32(size == 36 ? 1510.0f : 0.5f);
    if (size == 36)
        w.f32(0.75f);
    bytes.resize(size);
    return bytes;
}

} // namespace KongsbergEATestPackets

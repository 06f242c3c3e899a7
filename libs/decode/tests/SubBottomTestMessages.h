/*
 * Builds sub-bottom sonar messages as byte arrays for decoder tests. Each builder allocates a
 * zero-filled header, seeks to the offsets of the fields it sets and appends the samples straight
 * after the header, so header bytes that are not written stay zero. The builders do not depend on
 * each other.
 */
#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Innomar SES and HMS chirp messages, little-endian.
namespace SubBottomTestMessages {

// The header is 512 bytes, and both channels may be empty, which leaves the header alone.
inline QByteArray innomar(quint8 bits, quint8 channels, const std::vector<qint16> &first,
    const std::vector<qint16> &second)
{
    QByteArray bytes(512, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.seek(107);
    w.u8(bits);
    w.u8(1);
    w.seek(236);
    w.u8(channels);
    w.seek(242);
    w.u32(10);
    w.seek(267);
    w.u32(1234);
    w.u32(2000);
    w.seek(284);
    w.u16(50);
    w.f32(0.75f);
    w.i16(1234);
    w.i16(-25);
    w.i16(15);
    w.seek(298);
    w.i16(100);
    w.seek(304);
    w.u32(100000);
    w.u32(10000);
    w.seek(346);
    w.u16(1500);
    w.seek(351);
    w.u32(30000);
    w.u32(15000);
    // These count samples, not bytes, so 16-bit data takes twice the stored number of bytes.
    w.u32(quint32(first.size()));
    w.u32(quint32(second.size()));
    w.seek(512);
    // The channels follow one another whole instead of interleaved.
    for (const std::vector<qint16> *channel : { &first, &second }) {
        for (qint16 s : *channel) {
            if (bits == 16)
                w.i16(s);
            else
                w.i8(qint8(s));
        }
    }
    return bytes;
}

// 2023-11-14 22:13:20.5 UTC as 100-ns ticks since 0001-01-01.
constexpr qint64 hmsTicks = (1700000000ll + 62135596800ll) * 10000000ll + 5000000ll;

inline QByteArray hms(quint8 channels, quint8 width, const QByteArray &samples,
    quint32 identifier = 119, qint16 heading = -50)
{
    QByteArray bytes(80, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.u32(0xAABBCCDDu);
    w.u32(identifier);
    w.seek(26);
    w.u32(31);
    w.u8(0);
    w.i64(hmsTicks);
    w.u8(64);
    // Unlike the Innomar counts, this is a length in bytes, whatever the sample width.
    w.u32(quint32(samples.size()));
    w.u8(channels);
    w.i16(20);
    w.u8(width);
    w.u8(0);
    w.i16(heading);
    w.i16(25);
    w.i16(-10);
    w.seek(67);
    w.u8(4);
    w.seek(80);
    w.write(samples);
    return bytes;
}

} // namespace SubBottomTestMessages

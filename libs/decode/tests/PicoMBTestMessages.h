/*
 * Builds bathymetry and snippet messages for tests by writing fields in wire order. Beam counts
 * come from the vectors passed in, while other lengths are left to the caller to keep consistent.
 */
#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Little-endian PicoMB messages built field by field.
namespace PicoMBTestMessages {

inline QByteArray bathymetry(quint32 seconds, quint32 microseconds,
    const std::vector<float> &ranges, const std::vector<quint8> &qualityBytes, float first = -60.0f,
    float last = 60.0f)
{
    QByteArray bytes;
    Tvl::Util::ByteWriter w(bytes);
    w.u32(0x51C03BE5u);
    w.u32(0);
    w.u32(microseconds);
    w.u32(seconds);
    w.f32(1500.0f);
    w.u32(0);
    w.u32(quint32(ranges.size()));
    w.f32(first);
    w.f32(last);
    for (float r : ranges)
        w.f32(r);
    // Written as given: the number of quality bytes is not checked against the number of ranges.
    for (quint8 q : qualityBytes)
        w.u8(q);
    return bytes;
}

struct SnippetBeam
{
    quint16 index;
    quint16 detection;
    quint16 first;
    quint16 last;
    std::vector<qint16> samples;
};

inline QByteArray snippets(const std::vector<SnippetBeam> &beams)
{
    // Zeroed up front, so the header fields that the seeks skip read as 0.
    QByteArray bytes(512, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.u32(0x51C05215u);
    w.seek(12);
    w.u32(500000u);
    w.u32(1700000000u);
    w.f32(1490.0f);
    w.u32(quint32(beams.size()));
    w.seek(36);
    w.f32(40000.0f);
    w.f32(0.00025f);
    w.seek(48);
    w.f32(450000.0f);
    w.seek(512);
    for (const SnippetBeam &b : beams) {
        w.u16(b.index);
        w.u16(b.detection);
        w.u16(b.first);
        w.u16(b.last);
    }
    // Samples follow the descriptors of all beams, hence the second loop. With two beams, the
    // 8-byte descriptors start at 512 and 520 and the samples at 528.
    for (const SnippetBeam &b : beams) {
        for (qint16 v : b.samples)
            w.i16(v);
    }
    return bytes;
}

} // namespace PicoMBTestMessages

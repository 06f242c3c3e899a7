#pragma once

#include "decode/geoswath/CodecGeoSwSff.h"
#include "util/ByteWriter.h"

#include <QByteArray>

#include <vector>

// SFF header blocks and ping records written from the layout, for the codec's and the
// exporters' tests.
namespace SffRecords {

// The three header blocks: side angles in the first, the vertical offset in the second.
inline QByteArray header(float portAngle, float starboardAngle, float verticalOffset)
{
    QByteArray bytes(Tvl::Decode::CodecGeoSwSff::keptHeaderSize, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.seek(4);
    w.u16(26);
    w.seek(14);
    w.f32(portAngle);
    w.f32(starboardAngle);
    w.seek(26 + 4);
    w.u32(208357);
    w.seek(26 + 1112);
    w.f32(verticalOffset);
    w.seek(26 + 208357 + 4);
    w.u16(62);
    return bytes;
}

struct Sounding
{
    const char *tag;
    float depth;
    float across;
    float rangeLimit;
    quint16 intensity;
    quint8 editFlag;
    float along;
    qint16 value16;
};

struct PingHeader
{
    quint8 side = 1;
    double x = 500000.0;
    double y = 5800000.0;
    float heading = 0.0f;
    float heave = 0.5f;
    double time = 1600000000.25;
    qint32 number = 31;
    float height = 2.5f;
    float roll = 1.25f;
    float pitch = -0.75f;
    // Bytes past the fields above are filled with 0xA5, so that a write into them shows.
    quint16 length = 76;
};

// The ping header, the soundings, the beam entries and a 512-byte trailing block, which makes
// the record of a 76-byte header the least length allowed.
inline QByteArray pingRecord(const PingHeader &h, const std::vector<Sounding> &soundings)
{
    QByteArray bytes(76, '\0');
    bytes += QByteArray(h.length > 76 ? h.length - 76 : 0, char(0xA5));
    Tvl::Util::ByteWriter w(bytes);
    w.seek(4);
    w.u16(h.length);
    w.u8(h.side);
    w.u16(quint16(soundings.size()));
    w.f64(h.x);
    w.f64(h.y);
    w.f32(h.heading);
    w.f32(h.heave);
    w.f64(h.time);
    w.i32(h.number);
    w.f32(h.height);
    w.f32(h.roll);
    w.f32(h.pitch);
    w.seek(h.length);
    for (const Sounding &s : soundings) {
        w.write(s.tag, 4);
        w.zeros(2);
        w.f32(s.depth);
        w.f32(s.across);
        w.f32(s.rangeLimit);
        w.u16(s.intensity);
        w.u8(s.editFlag);
        w.f32(s.along);
        w.zeros(13);
    }
    for (const Sounding &s : soundings) {
        w.zeros(6);
        w.i16(s.value16);
    }
    const qint64 trailer = w.position();
    w.zeros(512);
    w.seek(trailer + 4);
    w.u16(512);
    return bytes;
}

} // namespace SffRecords

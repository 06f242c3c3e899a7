#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

// Little-endian Teledyne Odom MB1 packets built field by field.
namespace OdomMb1TestPackets {

// A sonar record of two beams with time (at 100), settings (130), bathymetry (150) and,
// when asked, quality (190) sections; the time is 2023-11-14 22:13:20.25.
inline QByteArray bathy(bool withTime = true, bool withQuality = true)
{
    QByteArray bytes(206, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.write("TDYMB01", 7);
    w.u32(206);
    w.seek(13);
    w.u8(2);
    w.seek(32);
    w.u32(555);
    w.seek(37);
    w.u32(withTime ? 100 : 0);
    w.u32(130);
    w.seek(53);
    w.u32(150);
    w.u32(withQuality ? 190 : 0);
    w.seek(108);
    w.u16(2023);
    w.u8(11);
    w.u8(14);
    w.u8(22);
    w.u8(13);
    w.u8(20);
    w.u64(25000);
    w.seek(137);
    w.f32(25000.0f);
    w.seek(156);
    w.f32(1500.0f);
    w.u16(2);
    for (float v : { 0.5f, -0.25f, 0.125f, 0.0f, 500.0f, 1000.0f })
        w.f32(v);
    w.seek(198);
    w.f32(3.0f);
    w.f32(1.0f);
    return bytes;
}

// A serial record time-stamped 2023-11-14 22:13:20.5.
inline QByteArray rta(const QByteArray &text)
{
    QByteArray bytes(31, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.write("TDYRTA1", 7);
    w.seek(8);
    w.u32(2023);
    for (quint16 v : { 11, 14, 22, 13, 20 })
        w.u16(v);
    w.u32(50000);
    w.seek(27);
    w.u32(quint32(text.size()));
    w.write(text);
    return bytes;
}

} // namespace OdomMb1TestPackets

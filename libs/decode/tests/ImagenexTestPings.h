#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Imagenex pings built field by field: "83P" big-endian, "D1P" little-endian.
namespace ImagenexTestPings {

// Three beams at 14-Mar-2023 10:20:30.250 with the 16-bit attitude words set valid.
inline QByteArray ping83P(quint16 beams = 3, bool floatAttitude = false, bool velocity = true)
{
    QByteArray bytes(256 + 4 * beams, '\0');
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.write("83P", 3);
    w.seek(4);
    w.u16(quint16(bytes.size()));
    w.seek(8);
    w.write("14-mar-2023", 11);
    w.seek(20);
    w.write("10:20:30", 8);
    w.seek(64);
    w.u16(0x03E8);
    w.u16(0x0384);
    w.u16(0x0C80);
    w.u16(beams);
    w.seek(76);
    w.u16(12000);
    w.u8(100);
    w.seek(81);
    w.u16(260);
    w.u16(velocity ? quint16(0x8000 | 14950) : quint16(14950));
    w.u16(10);
    w.seek(89);
    w.u16(180);
    w.seek(93);
    w.i32(0x00012345);
    w.seek(112);
    w.write(".250", 4);
    w.seek(117);
    w.u8(1);
    w.u16(500);
    w.seek(123);
    w.u8(1);
    w.seek(126);
    w.u16(100);
    w.f32(0.3f);
    w.seek(137);
    w.u8(floatAttitude ? 0x07 : 0x00);
    w.f32(1.25f);
    w.f32(-2.5f);
    w.f32(45.5f);
    w.seek(256);
    const quint16 ranges[] = { 7500, 3750, 0 };
    for (quint16 i = 0; i < beams; ++i)
        w.u16(ranges[i % 3]);
    for (quint16 i = 0; i < beams; ++i)
        w.u16(quint16(11 * (i + 1)));
    return bytes;
}

// Two beams and the NMEA lines after them.
inline QByteArray pingD1P(const QByteArray &lines)
{
    QByteArray bytes(676, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.write("D1P", 3);
    w.u8(2);
    w.seek(10);
    w.write("140320231020302505", 18);
    w.seek(64);
    w.u8(0x06);
    w.seek(87);
    w.u32(400);
    w.seek(103);
    w.u32(420);
    w.seek(321);
    w.f32(10.0f);
    w.seek(338);
    w.f32(1500.0f);
    w.f32(240000.5f);
    w.seek(351);
    w.u16(2);
    w.seek(361);
    w.f32(-45.0f);
    w.f32(2.0f);
    w.seek(377);
    w.i32(7);
    w.seek(400);
    w.f32(7.5f);
    w.u32(1234);
    w.u16(0);
    w.f32(15.0f);
    w.u32(99);
    w.seek(444);
    w.i32(256 + lines.size());
    w.seek(676);
    w.write(lines);
    w.seek(4);
    w.i32(bytes.size());
    return bytes;
}

} // namespace ImagenexTestPings

#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Echotrac MK III packets: the eight-character text header and big-endian fields.
namespace EchotracMk3TestPackets {

struct Acoustic
{
    const char *header = "#MK3,1,M";
    quint32 stamp = 5000;
    quint32 depth = 1234;
    quint16 draft = 50;
    quint16 windowOffset = 100;
    quint16 range = 15;
    quint16 windowEnd = 20;
    qint16 heave = 10;
    quint16 format = 1;
    quint32 rate = 400;
    std::vector<quint16> samples { 255, 0, 51, 102, 0, 0, 0, 0 };
};

inline QByteArray acoustic(const Acoustic &a)
{
    QByteArray bytes(54, '\0');
    bytes.replace(0, 8, a.header);
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.seek(8);
    w.u32(77);
    w.seek(14);
    w.u32(a.stamp);
    w.u32(a.depth);
    w.u16(a.draft);
    w.u16(a.windowOffset);
    w.seek(34);
    w.u16(a.range);
    w.u16(a.windowEnd);
    w.u8(1);
    w.seek(44);
    w.i16(a.heave);
    w.u16(quint16(a.samples.size()));
    w.u16(a.format);
    w.u32(a.rate);
    for (quint16 s : a.samples) {
        if (a.format == 2)
            w.u16(s);
        else
            w.u8(quint8(s));
    }
    return bytes;
}

inline QByteArray navigation(const QByteArray &text, quint32 clock)
{
    QByteArray bytes(118, '\0');
    bytes.replace(0, 8, "#MK3,N,M");
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.seek(12);
    w.u32(clock);
    w.seek(18);
    w.write(text);
    bytes.resize(118);
    return bytes;
}

} // namespace EchotracMk3TestPackets

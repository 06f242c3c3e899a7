#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Big-endian SeaBat 8000 bathymetry packets of types 23 and 24.
namespace Seabat8KTestPackets {

struct Beams
{
    std::vector<quint16> ranges;
    std::vector<quint8> codeBytes;
    std::vector<quint16> intensities;
};

inline QByteArray bathymetry(quint8 type, const Beams &beams, qint16 spacingNumerator = 180,
    qint16 spacingDenominator = 120, quint16 sampleRate = 10000, int size = -1)
{
    const qint64 n = qint64(beams.ranges.size());
    const int required = int(70 + (type == 24 ? 4 : 2) * n + 2 * ((n + 3) / 4));
    QByteArray bytes(size < 0 ? required : size, '\0');
    Tvl::Util::ByteWriter w(bytes, QSysInfo::BigEndian);
    w.u32(0xFFFF0000u);
    w.u8(type);
    w.u8(0);
    w.u16(250);
    w.i32(1700000000);
    w.i32(250);
    w.u32(4321);
    w.seek(26);
    w.i16(400);
    w.i16(1500);
    w.u16(sampleRate);
    w.seek(46);
    w.i16(spacingNumerator);
    w.i16(spacingDenominator);
    w.i16(250);
    w.seek(66);
    w.i16(qint16(n));
    for (quint16 r : beams.ranges)
        w.u16(r);
    for (quint8 c : beams.codeBytes)
        w.u8(c);
    if (type == 24) {
        const qint64 codes = (n + 1) / 2;
        w.seek(68 + 2 * n + codes + codes % 2);
        for (quint16 v : beams.intensities)
            w.u16(v);
    }
    bytes.resize(size < 0 ? required : size);
    return bytes;
}

// Three beams; quality codes 3, 0xD and 1.
inline QByteArray threeBeams(quint8 type = 24)
{
    return bathymetry(type, { { 400, 800, 1200 }, { 0xD3, 0x01 }, { 100, 200, 300 } });
}

} // namespace Seabat8KTestPackets

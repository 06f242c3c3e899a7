#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QSysInfo>
#include <QtGlobal>

#include <vector>

// GSF records for the reader, updater and edit-export tests.
namespace GsfTestRecords {

using Tvl::Util::ByteWriter;

// Records laid out by hand after the published format: big-endian, a frame of data size
// and record id, data padded to four bytes.
inline QByteArray record(quint32 id, const QByteArray &data)
{
    QByteArray bytes;
    ByteWriter w(bytes, QSysInfo::BigEndian);
    const int padded = (data.size() + 3) / 4 * 4;
    w.u32(quint32(padded));
    w.u32(id);
    w.write(data);
    w.zeros(padded - data.size());
    return bytes;
}

inline QByteArray headerRecord(const QByteArray &versionText = "GSF-v03.07")
{
    QByteArray version(versionText);
    version.append(QByteArray(12 - version.size(), '\0'));
    return record(1, version);
}

inline QByteArray parametersRecord(const std::vector<QByteArray> &texts)
{
    QByteArray data;
    ByteWriter w(data, QSysInfo::BigEndian);
    w.i32(1600000000);
    w.i32(0);
    w.i16(qint16(texts.size()));
    for (const QByteArray &text : texts) {
        w.i16(qint16(text.size() + 1));
        w.write(text);
        w.u8(0);
    }
    return record(4, data);
}

struct HandBeam
{
    qint16 depthCm; // two-byte unsigned with multiplier 100
    qint16 acrossCm;
    qint16 alongCm;
    qint16 angleCentiDeg;
    qint8 halfDb; // one-byte calibrated amplitude, multiplier 2
    quint8 flag;
};

struct HandPing
{
    qint32 seconds = 1600000000;
    qint32 nanoseconds = 250000000;
    double longitude = 3.0;
    double latitude = 52.0;
    quint16 pingFlags = 0;
    quint16 headingCentiDeg = 9000;
    qint16 heaveCm = 15;
    qint32 heightMm = 9999990; // unknown
    // Before version 03.01 the ping header ends after the speed: no height, separation,
    // GPS tide corrector or spare.
    bool withHeights = true;
    bool withScales = true;
    bool withAmplitude = true;
    std::vector<HandBeam> beams;
};

inline QByteArray pingRecord(const HandPing &p)
{
    const int n = int(p.beams.size());
    QByteArray data;
    ByteWriter w(data, QSysInfo::BigEndian);
    w.i32(p.seconds);
    w.i32(p.nanoseconds);
    w.i32(qint32(qRound64(p.longitude * 1e7)));
    w.i32(qint32(qRound64(p.latitude * 1e7)));
    w.i16(qint16(n));
    w.i16(qint16(n / 2));
    w.u16(p.pingFlags);
    w.u16(0);
    w.i16(0); // tide
    w.i32(0); // depth corrector
    w.u16(p.headingCentiDeg);
    w.i16(150); // pitch 1.5
    w.i16(-250); // roll -2.5
    w.i16(p.heaveCm);
    w.u16(0);
    w.u16(0);
    if (p.withHeights) {
        w.i32(p.heightMm);
        w.i32(0);
        w.i32(0);
        w.u16(0);
    }
    if (p.withScales) {
        // Depth, across, along, beam angle, calibrated amplitude; default field sizes.
        const int ids[] = { 1, 2, 3, 5, 6 };
        const int multipliers[] = { 100, 100, 100, 100, 2 };
        w.u32((100u << 24) | (4 + 12 * 5));
        w.u32(5);
        for (int k = 0; k < 5; ++k) {
            w.u32(quint32(ids[k]) << 24);
            w.i32(multipliers[k]);
            w.i32(0);
        }
    }
    w.u32((1u << 24) | quint32(2 * n));
    for (const HandBeam &b : p.beams)
        w.u16(quint16(b.depthCm));
    w.u32((2u << 24) | quint32(2 * n));
    for (const HandBeam &b : p.beams)
        w.i16(b.acrossCm);
    w.u32((3u << 24) | quint32(2 * n));
    for (const HandBeam &b : p.beams)
        w.i16(b.alongCm);
    w.u32((5u << 24) | quint32(2 * n));
    for (const HandBeam &b : p.beams)
        w.i16(b.angleCentiDeg);
    if (p.withAmplitude) {
        w.u32((6u << 24) | quint32(n));
        for (const HandBeam &b : p.beams)
            w.i8(b.halfDb);
    }
    w.u32((16u << 24) | quint32(n));
    for (const HandBeam &b : p.beams)
        w.u8(b.flag);
    return record(2, data);
}

} // namespace GsfTestRecords

/*
 * Builds swath and profiler records as byte arrays for decoder tests. Fixed fields go to set
 * offsets in a zero-filled header and variable parts are appended. Where the total length depends
 * on those parts, the length field is patched last, once the array has its final size.
 */
#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// BathySwath records and Tritech head-data messages, little-endian.
namespace SwathAndProfilerTestRecords {

struct Entry
{
    quint16 range;
    qint16 angle;
    quint16 intensity;
    quint8 quality;
};

inline QByteArray bathySwathPing(quint8 side, quint8 qualityMode, const std::vector<Entry> &entries)
{
    QByteArray bytes(43, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.u32(41);
    w.u32(0);
    w.u32(1700000000u);
    w.u32(250000u);
    w.u8(side);
    w.i32(99);
    w.f32(468000.5f);
    w.f32(0.0001f);
    w.u16(quint16(entries.size()));
    w.f32(1490.0f);
    w.seek(37);
    w.u8(qualityMode);
    w.seek(43);
    // An entry takes 7 bytes: three 16-bit fields and one quality byte, without padding.
    for (const Entry &e : entries) {
        w.u16(e.range);
        w.i16(e.angle);
        w.u16(e.intensity);
        w.u8(e.quality);
    }
    // The length leaves out the two leading 32-bit words. With two entries the record has 43 + 14
    // = 57 bytes and the field holds 49.
    w.seek(4);
    w.u32(quint32(bytes.size() - 8));
    return bytes;
}

inline QByteArray bathySwathPosition(double first, double second)
{
    QByteArray bytes(49, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.u32(51);
    w.u32(41);
    w.u32(1700000000u);
    w.u32(0);
    w.seek(17);
    w.f64(52.25);
    w.f64(4.5);
    w.f64(first);
    w.f64(second);
    return bytes;
}

struct Detection
{
    quint8 type;
    quint32 milliseconds;
    qint16 valid;
    quint32 first;
    quint32 second;
};

inline QByteArray tritech(quint8 status, quint8 control, quint16 rangeScale, quint16 interval,
    const QByteArray &trace, const std::vector<Detection> &detections = {})
{
    QByteArray bytes(44, '\0');
    Tvl::Util::ByteWriter w(bytes);
    w.u8('@');
    w.seek(15);
    w.u8(3);
    w.u8(status);
    w.seek(18);
    w.u8(control);
    w.seek(20);
    w.u16(rangeScale);
    w.seek(33);
    w.u16(interval);
    w.seek(42);
    w.u16(quint16(trace.size()));
    w.write(trace);
    for (const Detection &d : detections) {
        const qint64 at = w.position();
        w.u8(d.type);
        w.u32(d.milliseconds);
        // A detection record spans 91 bytes, and the fields are placed relative to its start.
        w.seek(at + 9);
        w.i16(d.valid);
        w.u32(d.first);
        w.u32(d.second);
        w.seek(at + 91);
    }
    // This must come before the seek back to 5, because the position sets the size. It also takes
    // in the unwritten tail of the last detection: a 10-byte trace and one detection give 44 + 10
    // + 91 = 145 bytes, and a length field of 139.
    bytes.resize(int(w.position()));
    w.seek(5);
    w.u16(quint16(bytes.size() - 6));
    return bytes;
}

} // namespace SwathAndProfilerTestRecords

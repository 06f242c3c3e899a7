#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// Little-endian JSF messages: a 16-byte header with the version, type and body size, then
// fields written at their offsets from the message start.
namespace EdgeTechTestMessages {

class Message
{
public:
    Message(quint16 type, int size, quint8 version = 4)
        : m_bytes(size, '\0')
    {
        auto w = at(0);
        w.u16(0x1601);
        w.u8(version);
        w.u8(0);
        w.u16(type);
    }

    Tvl::Util::ByteWriter at(qint64 offset)
    {
        Tvl::Util::ByteWriter w(m_bytes);
        w.seek(offset);
        return w;
    }

    QByteArray bytes() const
    {
        QByteArray out = m_bytes;
        Tvl::Util::ByteWriter w(out);
        w.seek(12);
        w.u32(quint32(out.size() - 16));
        return out;
    }

private:
    QByteArray m_bytes;
};

struct Point
{
    quint16 time;
    qint16 angle;
    quint8 amplitude;
    quint8 flags;
    quint8 quality;
};

inline QByteArray bathymetry(quint8 channel, const std::vector<Point> &points, quint8 version = 4)
{
    Message m(3000, 96 + 8 * int(points.size()), version);
    auto w = m.at(16);
    w.u32(1700000000u);
    w.u32(125000000u);
    w.u32(321);
    w.u16(quint16(points.size()));
    w.u8(channel);
    w.seek(34);
    w.u16(250);
    w.seek(40);
    w.f32(190000.0f);
    w.f32(210000.0f);
    w.seek(56);
    w.u32(2000000);
    w.seek(64);
    w.f32(0.0001f);
    w.seek(72);
    w.f32(0.01f);
    w.seek(96);
    for (const Point &p : points) {
        w.u16(p.time);
        w.i16(p.angle);
        w.u8(p.amplitude);
        w.u8(0);
        w.u8(p.flags);
        w.u8(p.quality);
    }
    return m.bytes();
}

inline QByteArray sensor(quint32 valid, float soundVelocity, float depth)
{
    Message m(3002, 52);
    auto w = m.at(16);
    w.u32(1700000001u);
    w.u32(0);
    w.u32(valid);
    w.seek(44);
    w.f32(soundVelocity);
    w.f32(depth);
    return m.bytes();
}

inline QByteArray position(qint16 valid, double latitude, double longitude)
{
    Message m(3004, 16 + 56);
    auto w = m.at(16);
    w.u32(1700000002u);
    w.u32(500000000u);
    w.i16(valid);
    w.seek(16 + 12);
    w.f64(500000.0);
    w.f64(5700000.0);
    w.f64(latitude);
    w.f64(longitude);
    w.seek(16 + 52);
    w.f32(12.5f);
    return m.bytes();
}

inline QByteArray status(quint8 flags, char first, char second)
{
    Message m(3005, 32);
    auto w = m.at(24);
    w.u8(flags);
    w.seek(27);
    w.u8(quint8(first));
    w.u8(quint8(second));
    return m.bytes();
}

} // namespace EdgeTechTestMessages

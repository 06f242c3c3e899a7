#pragma once

#include "util/ByteWriter.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// PingDSP bathymetry messages: the preamble, the body size and a body with its fixed fields,
// point lists and sensor records written at their offsets.
namespace PingDSPTestMessages {

struct Point
{
    float range;
    float angle;
    float amplitude;
    float quality;
};

// A message body with the point lists and sensor records placed after the fixed fields.
class Message
{
public:
    Message()
        : m_body(800, '\0')
    {
        auto w = at(0);
        w.u32(42);
        w.seek(24);
        w.u64(1700000000u);
        w.u32(500000000u);
        w.seek(84);
        w.f32(1500.0f);
        w.f32(1480.0f);
        w.seek(648);
        w.f32(550000.5f);
    }

    Tvl::Util::ByteWriter at(qint64 offset)
    {
        Tvl::Util::ByteWriter w(m_body);
        w.seek(offset);
        return w;
    }

    // list 0..3: side-1 and side-2 bathymetry, side-1 and side-2 multibeam.
    Message &points(int list, const std::vector<Point> &points)
    {
        const qint64 offset = m_body.size();
        auto w = at(768 + 8 * list);
        w.u32(quint32(offset));
        w.u32(quint32(points.size()));
        w.seek(offset);
        for (const Point &p : points) {
            w.f32(p.range);
            w.f32(p.angle);
            w.f32(p.amplitude);
            w.f32(p.quality);
        }
        return *this;
    }

    Message &sensors(const std::vector<QByteArray> &sentences)
    {
        const qint64 offset = m_body.size();
        auto w = at(744);
        w.u32(quint32(offset));
        w.u32(quint32(sentences.size()));
        w.seek(offset);
        for (const QByteArray &s : sentences) {
            w.u64(1700000000u);
            w.u32(250000000u);
            w.u32(0);
            w.write(s);
            w.zeros(280 - 16 - s.size());
        }
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray out = QByteArray::fromHex("50494E47272B3AD8742A1C33E9B073B1");
        Tvl::Util::ByteWriter w(out);
        w.seek(16);
        w.u32(quint32(m_body.size()));
        w.write(m_body);
        return out;
    }

private:
    QByteArray m_body;
};

} // namespace PingDSPTestMessages

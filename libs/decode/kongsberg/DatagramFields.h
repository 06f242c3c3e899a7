#pragma once

#include "util/ByteReader.h"

#include <QtGlobal>

namespace Tvl::Decode::KongsbergEM {

// Fields of one datagram read at fixed offsets in its byte order. A field past the end
// reads 0 and leaves `ok` false; the handlers check their sizes first, this is the backstop.
class DatagramFields
{
public:
    DatagramFields(const char *data, qint64 length, bool bigEndian)
        : m_reader(data, length, bigEndian ? QSysInfo::BigEndian : QSysInfo::LittleEndian)
    { }

    bool ok() const { return m_reader.ok(); }
    qint64 size() const { return m_reader.size(); }
    // True when width bytes from offset lie inside the datagram.
    bool holds(qint64 offset, qint64 width) const
    {
        return offset >= 0 && width >= 0 && offset <= m_reader.size() - width;
    }
    void setBigEndian(bool on)
    {
        m_reader.setByteOrder(on ? QSysInfo::BigEndian : QSysInfo::LittleEndian);
    }

    quint8 u8(qint64 at) { return seek(at) ? m_reader.u8() : 0; }
    qint8 i8(qint64 at) { return seek(at) ? m_reader.i8() : 0; }
    quint16 u16(qint64 at) { return seek(at) ? m_reader.u16() : 0; }
    qint16 i16(qint64 at) { return seek(at) ? m_reader.i16() : 0; }
    quint32 u32(qint64 at) { return seek(at) ? m_reader.u32() : 0; }
    qint32 i32(qint64 at) { return seek(at) ? m_reader.i32() : 0; }
    float f32(qint64 at) { return seek(at) ? m_reader.f32() : 0.0f; }
    double f64(qint64 at) { return seek(at) ? m_reader.f64() : 0.0; }

private:
    bool seek(qint64 at) { return m_reader.seek(at); }

    Util::ByteReader m_reader;
};

} // namespace Tvl::Decode::KongsbergEM

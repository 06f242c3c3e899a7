#pragma once

#include <QByteArray>
#include <QSysInfo>
#include <QtGlobal>

namespace Tvl::Util {

// Reads numbers of a fixed byte order from a borrowed byte range. A read that would pass
// the end fails: it returns 0, leaves the position where it was and marks the reader as
// failed, so a record can be parsed straight through and checked once with ok().
class ByteReader
{
public:
    ByteReader(const char *data, qint64 size, QSysInfo::Endian order = QSysInfo::LittleEndian);
    // The array is borrowed and must outlive the reader.
    explicit ByteReader(const QByteArray &bytes, QSysInfo::Endian order = QSysInfo::LittleEndian);

    void setByteOrder(QSysInfo::Endian order) { m_order = order; }
    QSysInfo::Endian byteOrder() const { return m_order; }

    qint64 size() const { return m_size; }
    qint64 position() const { return m_position; }
    qint64 remaining() const { return m_size - m_position; }
    bool canRead(qint64 count) const { return count >= 0 && count <= remaining(); }
    // False once any read, seek or skip failed.
    bool ok() const { return m_ok; }

    // Positions outside 0..size fail and leave the position unchanged.
    bool seek(qint64 position);
    bool skip(qint64 count);

    quint8 u8();
    qint8 i8();
    quint16 u16();
    qint16 i16();
    quint32 u32();
    qint32 i32();
    quint64 u64();
    qint64 i64();
    float f32();
    double f64();

    // Copies count bytes; on failure nothing is copied.
    bool read(char *out, qint64 count);
    // Empty on failure.
    QByteArray bytes(qint64 count);
    // The next count bytes in place, advancing past them; null on failure.
    const char *view(qint64 count);

private:
    template <typename T> T readInteger();

    const char *m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_position = 0;
    QSysInfo::Endian m_order = QSysInfo::LittleEndian;
    bool m_ok = true;
};

} // namespace Tvl::Util

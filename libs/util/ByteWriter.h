#pragma once

#include <QByteArray>
#include <QSysInfo>
#include <QtGlobal>

namespace Tvl::Util {

// Writes numbers of a fixed byte order into a byte array at a movable position. Writing
// past the end grows the array (zero-filled), so a writer over a pre-sized array never
// allocates and one over an empty array appends.
class ByteWriter
{
public:
    // The array is borrowed and must outlive the writer.
    explicit ByteWriter(QByteArray &buffer, QSysInfo::Endian order = QSysInfo::LittleEndian);

    void setByteOrder(QSysInfo::Endian order) { m_order = order; }
    QSysInfo::Endian byteOrder() const { return m_order; }

    qint64 position() const { return m_position; }
    // A position beyond the end grows the array with zeros; negative positions are refused.
    bool seek(qint64 position);

    void u8(quint8 value);
    void i8(qint8 value);
    void u16(quint16 value);
    void i16(qint16 value);
    void u32(quint32 value);
    void i32(qint32 value);
    void u64(quint64 value);
    void i64(qint64 value);
    void f32(float value);
    void f64(double value);
    void zeros(qint64 count);
    void write(const char *data, qint64 count);
    void write(const QByteArray &bytes);

private:
    template <typename T> void writeInteger(T value);
    char *reserve(qint64 count);

    QByteArray &m_buffer;
    qint64 m_position = 0;
    QSysInfo::Endian m_order = QSysInfo::LittleEndian;
};

} // namespace Tvl::Util

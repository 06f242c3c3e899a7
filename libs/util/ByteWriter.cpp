#include "util/ByteWriter.h"

#include <QtEndian>

#include <cstring>

namespace Tvl::Util {

namespace {

// The array at least size long, grown in place (it keeps spare room as it grows), the bytes
// added zero: no array made for the zeros.
void grow(QByteArray &buffer, qint64 size)
{
    const qint64 old = buffer.size();
    if (size <= old)
        return;
    buffer.resize(static_cast<int>(size));
    std::memset(buffer.data() + old, 0, static_cast<size_t>(size - old));
}

} // namespace

ByteWriter::ByteWriter(QByteArray &buffer, QSysInfo::Endian order)
    : m_buffer(buffer)
    , m_order(order)
{ }

bool ByteWriter::seek(qint64 position)
{
    if (position < 0)
        return false;
    grow(m_buffer, position);
    m_position = position;
    return true;
}

char *ByteWriter::reserve(qint64 count)
{
    const qint64 end = m_position + count;
    grow(m_buffer, end);
    char *p = m_buffer.data() + m_position;
    m_position = end;
    return p;
}

template <typename T> void ByteWriter::writeInteger(T value)
{
    char *p = reserve(static_cast<qint64>(sizeof(T)));
    if (m_order == QSysInfo::BigEndian)
        qToBigEndian<T>(value, p);
    else
        qToLittleEndian<T>(value, p);
}

void ByteWriter::u8(quint8 value)
{
    writeInteger<quint8>(value);
}

void ByteWriter::i8(qint8 value)
{
    writeInteger<quint8>(static_cast<quint8>(value));
}

void ByteWriter::u16(quint16 value)
{
    writeInteger<quint16>(value);
}

void ByteWriter::i16(qint16 value)
{
    writeInteger<qint16>(value);
}

void ByteWriter::u32(quint32 value)
{
    writeInteger<quint32>(value);
}

void ByteWriter::i32(qint32 value)
{
    writeInteger<qint32>(value);
}

void ByteWriter::u64(quint64 value)
{
    writeInteger<quint64>(value);
}

void ByteWriter::i64(qint64 value)
{
    writeInteger<qint64>(value);
}

void ByteWriter::f32(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeInteger<quint32>(bits);
}

void ByteWriter::f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeInteger<quint64>(bits);
}

void ByteWriter::zeros(qint64 count)
{
    if (count <= 0)
        return;
    std::memset(reserve(count), 0, static_cast<size_t>(count));
}

void ByteWriter::write(const char *data, qint64 count)
{
    if (data == nullptr || count <= 0)
        return;
    std::memcpy(reserve(count), data, static_cast<size_t>(count));
}

void ByteWriter::write(const QByteArray &bytes)
{
    write(bytes.constData(), bytes.size());
}

} // namespace Tvl::Util

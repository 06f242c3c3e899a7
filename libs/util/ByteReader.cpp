#include "util/ByteReader.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace Tvl::Util {

ByteReader::ByteReader(const char *data, qint64 size, QSysInfo::Endian order)
    : m_data(data)
    , m_size(data != nullptr && size > 0 ? size : 0)
    , m_order(order)
{ }

ByteReader::ByteReader(const QByteArray &bytes, QSysInfo::Endian order)
    : ByteReader(bytes.constData(), bytes.size(), order)
{ }

bool ByteReader::seek(qint64 position)
{
    if (position < 0 || position > m_size) {
        m_ok = false;
        return false;
    }
    m_position = position;
    return true;
}

bool ByteReader::skip(qint64 count)
{
    if (!canRead(count)) {
        m_ok = false;
        return false;
    }
    m_position += count;
    return true;
}

template <typename T> T ByteReader::readInteger()
{
    const char *p = view(static_cast<qint64>(sizeof(T)));
    if (p == nullptr)
        return T(0);
    return m_order == QSysInfo::BigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
}

quint8 ByteReader::u8()
{
    return readInteger<quint8>();
}

qint8 ByteReader::i8()
{
    return static_cast<qint8>(readInteger<quint8>());
}

quint16 ByteReader::u16()
{
    return readInteger<quint16>();
}

qint16 ByteReader::i16()
{
    return readInteger<qint16>();
}

quint32 ByteReader::u32()
{
    return readInteger<quint32>();
}

qint32 ByteReader::i32()
{
    return readInteger<qint32>();
}

quint64 ByteReader::u64()
{
    return readInteger<quint64>();
}

qint64 ByteReader::i64()
{
    return readInteger<qint64>();
}

float ByteReader::f32()
{
    const quint32 bits = readInteger<quint32>();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ByteReader::f64()
{
    const quint64 bits = readInteger<quint64>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool ByteReader::read(char *out, qint64 count)
{
    const char *p = view(count);
    if (p == nullptr)
        return false;
    if (count > 0)
        std::memcpy(out, p, static_cast<size_t>(count));
    return true;
}

QByteArray ByteReader::bytes(qint64 count)
{
    if (count > std::numeric_limits<int>::max()) {
        m_ok = false;
        return QByteArray();
    }
    const char *p = view(count);
    return p == nullptr ? QByteArray() : QByteArray(p, static_cast<int>(count));
}

const char *ByteReader::view(qint64 count)
{
    if (!canRead(count)) {
        m_ok = false;
        return nullptr;
    }
    static const char empty[1] = { 0 };
    if (m_data == nullptr)
        return empty; // only count 0 gets here
    const char *p = m_data + m_position;
    m_position += count;
    return p;
}

} // namespace Tvl::Util

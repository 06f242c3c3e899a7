#include "decode/parsers/BinaryDecoder.h"

#include <cstring>

namespace Tvl::Util {

BinaryDecoder::BinaryDecoder(bool bigEndian)
    : m_order(bigEndian ? BigEndian : LittleEndian)
{ }

quint64 BinaryDecoder::read(const quint8 *p, int size) const
{
    quint64 value = 0;
    for (int i = 0; i < size; ++i) {
        const int index = m_order == BigEndian ? i : size - 1 - i;
        value = (value << 8) | p[index];
    }
    return value;
}

void BinaryDecoder::write(quint8 *p, quint64 value, int size) const
{
    for (int i = 0; i < size; ++i) {
        const int index = m_order == BigEndian ? size - 1 - i : i;
        p[index] = quint8(value & 0xFF);
        value >>= 8;
    }
}

quint16 BinaryDecoder::toUInt16(const quint8 *p) const
{
    return quint16(read(p, 2));
}

qint16 BinaryDecoder::toInt16(const quint8 *p) const
{
    return qint16(toUInt16(p));
}

qint32 BinaryDecoder::toInt24(const quint8 *p) const
{
    const quint32 value = toUInt24(p);
    return (value & 0x800000u) ? qint32(value | 0xFF000000u) : qint32(value);
}

quint32 BinaryDecoder::toUInt24(const quint8 *p) const
{
    return quint32(read(p, 3));
}

qint32 BinaryDecoder::toInt32(const quint8 *p) const
{
    return qint32(toUInt32(p));
}

quint32 BinaryDecoder::toUInt32(const quint8 *p) const
{
    return quint32(read(p, 4));
}

quint64 BinaryDecoder::toUInt64(const quint8 *p) const
{
    return read(p, 8);
}

float BinaryDecoder::toFloat(const quint8 *p) const
{
    const quint32 bits = toUInt32(p);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

double BinaryDecoder::toDouble(const quint8 *p) const
{
    const quint64 bits = toUInt64(p);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void BinaryDecoder::putInt16(quint8 *p, qint16 value) const
{
    write(p, quint16(value), 2);
}

void BinaryDecoder::putInt32(quint8 *p, qint32 value) const
{
    write(p, quint32(value), 4);
}

void BinaryDecoder::putFloat(quint8 *p, float value) const
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    write(p, bits, 4);
}

void BinaryDecoder::putDouble(quint8 *p, double value) const
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    write(p, bits, 8);
}

} // namespace Tvl::Util

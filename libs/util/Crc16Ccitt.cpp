#include "util/Crc16Ccitt.h"

#include <array>
#include <cstddef>

namespace Tvl::Util {

namespace {

std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table {};
    for (int i = 0; i < 256; ++i) {
        quint16 value = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000U) ? quint16((value << 1) ^ 0x1021U) : quint16(value << 1);
        table[std::size_t(i)] = value;
    }
    return table;
}

} // namespace

quint16 crc16Ccitt(const quint8 *data, qint64 count, quint16 seed)
{
    static const std::array<quint16, 256> table = makeTable();
    quint16 value = seed;
    for (qint64 i = 0; i < count; ++i)
        value = quint16((value << 8) ^ table[((value >> 8) ^ data[i]) & 0xFFU]);
    return value;
}

} // namespace Tvl::Util

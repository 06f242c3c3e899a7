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

using ReflectedTables = std::array<std::array<quint16, 256>, 8>;

// Table k moves a byte k places further from the end of the step.
ReflectedTables makeReflectedTables()
{
    ReflectedTables tables {};
    for (int i = 0; i < 256; ++i) {
        quint16 value = quint16(i);
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1U) ? quint16((value >> 1) ^ 0x8408U) : quint16(value >> 1);
        tables[0][std::size_t(i)] = value;
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::size_t i = 0; i < 256; ++i) {
            const quint16 previous = tables[k - 1][i];
            tables[k][i] = quint16((previous >> 8) ^ tables[0][previous & 0xFFU]);
        }
    }
    return tables;
}

} // namespace

quint16 crc16X25(const char *data, qint64 count)
{
    static const ReflectedTables t = makeReflectedTables();
    const auto *bytes = reinterpret_cast<const quint8 *>(data);
    quint16 value = 0xFFFF;
    qint64 i = 0;
    for (; i + 8 <= count; i += 8) {
        const quint8 *b = bytes + i;
        value = quint16(t[7][(value ^ b[0]) & 0xFFU] ^ t[6][((value >> 8) ^ b[1]) & 0xFFU]
            ^ t[5][b[2]] ^ t[4][b[3]] ^ t[3][b[4]] ^ t[2][b[5]] ^ t[1][b[6]] ^ t[0][b[7]]);
    }
    for (; i < count; ++i)
        value = quint16((value >> 8) ^ t[0][(value ^ bytes[i]) & 0xFFU]);
    return quint16(~value);
}

quint16 crc16Ccitt(const quint8 *data, qint64 count, quint16 seed)
{
    static const std::array<quint16, 256> table = makeTable();
    quint16 value = seed;
    for (qint64 i = 0; i < count; ++i)
        value = quint16((value << 8) ^ table[((value >> 8) ^ data[i]) & 0xFFU]);
    return value;
}

} // namespace Tvl::Util

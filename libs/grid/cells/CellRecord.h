#pragma once

#include <QtEndian>

#include <cmath>
#include <cstdint>
#include <cstring>

// Little-endian fields of a cell record at any alignment; private to the cell kinds.
namespace Tvl::Grid::CellRecord {

inline uint32_t loadU32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

inline void storeU32(char *p, uint32_t value)
{
    qToLittleEndian<quint32>(value, p);
}

inline int32_t loadI32(const char *p)
{
    return qFromLittleEndian<qint32>(p);
}

inline void storeI32(char *p, int32_t value)
{
    qToLittleEndian<qint32>(value, p);
}

inline float loadF32(const char *p)
{
    const uint32_t bits = loadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void storeF32(char *p, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    storeU32(p, bits);
}

inline double loadF64(const char *p)
{
    const uint64_t bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void storeF64(char *p, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, p);
}

// Times are kept as whole seconds in 32 bits: cut towards zero and held to the range.
inline uint32_t wholeSeconds(double t)
{
    if (!(t > 0.0))
        return 0;
    if (t >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(t);
}

// Population deviation from the running sums; 0 for one value or a variance rounding below 0.
inline double deviation(double sum, double sumOfSquares, double n)
{
    if (n <= 1.0)
        return 0.0;
    const double mean = sum / n;
    const double variance = sumOfSquares / n - mean * mean;
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

} // namespace Tvl::Grid::CellRecord

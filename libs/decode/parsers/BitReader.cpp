#include "decode/parsers/BitReader.h"

#include <array>
#include <cmath>
#include <utility>

namespace Tvl::Decode {

namespace {

constexpr quint32 unsignedLimit = 32;
constexpr quint32 smallLimit = 8;
constexpr quint32 sixBits = 6;
constexpr char textEnd = '@';

// The AIS six-bit character set: 0 to 31 are "@", "A" to "Z", "[", "\", "]", "^", "_";
// 32 to 63 are space to "?".
using SixBitTable = std::array<std::pair<quint8, char>, 64>;

SixBitTable makeSixBitTable()
{
    SixBitTable table {};
    for (int code = 0; code < 64; ++code)
        table[code]
            = { static_cast<quint8>(code), static_cast<char>(code < 32 ? code + 64 : code) };
    return table;
}

char sixBitCharacter(quint32 code)
{
    static const SixBitTable table = makeSixBitTable();
    for (const auto &entry : table) {
        if (entry.first == code)
            return entry.second;
    }
    return static_cast<char>(255);
}

} // namespace

BitReader::BitReader(const BitBuffer &buffer)
    : m_buffer(&buffer)
{ }

BitReader::Field BitReader::readUnsigned(quint64 offset, quint32 n) const
{
    return read(offset, n, unsignedLimit);
}

BitReader::Field BitReader::readSmall(quint64 offset, quint32 n) const
{
    return read(offset, n, smallLimit);
}

quint32 BitReader::readOrZero(quint64 offset, quint32 n) const
{
    return readUnsigned(offset, n).value;
}

QByteArray BitReader::readSixBitText(quint64 offset, quint32 count) const
{
    QByteArray text;
    text.reserve(static_cast<int>(count));
    for (quint32 i = 0; i < count; ++i) {
        const Field code = readSmall(offset + quint64(sixBits) * i, sixBits);
        if (!code.ok())
            return QByteArray();
        text.append(sixBitCharacter(code.value));
    }
    const int end = text.indexOf(textEnd);
    if (end >= 0)
        text.truncate(end);
    return text;
}

BitReader::Field BitReader::read(quint64 offset, quint32 n, quint32 limit) const
{
    Field field;
    if (n == 0)
        return field;
    if (n > limit) {
        field.error = Error::WidthTooLarge;
        field.message = QStringLiteral("number of bits (%1) exceed number of available bits (%2)")
                            .arg(n)
                            .arg(limit);
        return field;
    }
    const quint64 bitCount = m_buffer->bitCount();
    // Compared without forming offset + n, which could wrap for a huge offset.
    if (offset > bitCount || n > bitCount - offset) {
        field.error = Error::OutOfRange;
        field.message
            = QStringLiteral("offset (%1) and bits (%2) exceed available number of bits (%3)")
                  .arg(offset)
                  .arg(n)
                  .arg(bitCount);
        return field;
    }

    const auto *data = reinterpret_cast<const uchar *>(m_buffer->bytes().constData());
    quint64 value = 0;
    quint64 position = offset;
    quint32 remaining = n;
    while (remaining > 0) {
        const uchar byte = data[position / 8];
        const quint32 used = static_cast<quint32>(position % 8);
        const quint32 available = 8 - used;
        const quint32 take = remaining < available ? remaining : available;
        const quint32 bits = (byte >> (available - take)) & ((1u << take) - 1u);
        value = (value << take) | bits;
        position += take;
        remaining -= take;
    }
    field.value = static_cast<quint32>(value);
    return field;
}

qint32 signExtend(quint32 value, quint32 n)
{
    if (n == 0 || n >= 32)
        return static_cast<qint32>(value);
    if (value & (1u << (n - 1)))
        value |= ~((1u << n) - 1u);
    return static_cast<qint32>(value);
}

double minutesToDegrees(quint32 value, quint32 n, qint32 resolution)
{
    double divisor = 1.0;
    switch (resolution) {
    case 0:
        divisor = 10.0;
        break;
    case 1:
        divisor = 1000.0;
        break;
    case 2:
        divisor = 10000.0;
        break;
    default:
        break;
    }
    return signExtend(value, n) * (1.0 / (divisor * 60.0));
}

double toDegreesRounded(quint32 value, quint32 n, qint32 resolution)
{
    // std::round rounds halves away from zero.
    return std::round(minutesToDegrees(value, n, resolution) * 1000000.0) / 1000000.0;
}

} // namespace Tvl::Decode

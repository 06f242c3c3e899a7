#include "decode/parsers/NovatelCrc.h"

#include "util/ByteReader.h"

#include <array>

namespace Tvl::Decode {

namespace {

constexpr std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table {};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        table[i] = crc;
    }
    return table;
}

constexpr std::array<quint32, 256> crcTable = makeTable();

constexpr qint64 binaryMinimum = 28;
constexpr int asciiCrcDigits = 8;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool asciiChecksumOk(const char *bytes, qint64 count)
{
    // The line packetizer leaves the line end on the packet.
    while (count > 0 && (bytes[count - 1] == '\r' || bytes[count - 1] == '\n'))
        --count;
    qint64 star = count - 1;
    while (star >= 0 && bytes[star] != '*')
        --star;
    if (star < 1 || count - star - 1 != asciiCrcDigits)
        return false;
    quint32 expected = 0;
    for (qint64 i = star + 1; i < count; ++i) {
        const int digit = hexDigit(bytes[i]);
        if (digit < 0)
            return false;
        expected = (expected << 4) | quint32(digit);
    }
    return novatelCrc32(reinterpret_cast<const quint8 *>(bytes) + 1, star - 1) == expected;
}

bool binaryChecksumOk(const quint8 *bytes, qint64 count)
{
    if (count < binaryMinimum)
        return false;
    const quint8 *crc = bytes + count - 4;
    const quint32 expected = quint32(crc[0]) | (quint32(crc[1]) << 8) | (quint32(crc[2]) << 16)
        | (quint32(crc[3]) << 24);
    return novatelCrc32(bytes, count - 4) == expected;
}

} // namespace

quint32 novatelCrc32(const quint8 *data, qint64 count, quint32 crc)
{
    for (qint64 i = 0; i < count; ++i)
        crc = (crc >> 8) ^ crcTable[(crc ^ data[i]) & 0xFFu];
    return crc;
}

bool novatelChecksumOk(const char *bytes, qint64 count)
{
    if (!bytes || count <= 0)
        return false;
    if (bytes[0] == '#')
        return asciiChecksumOk(bytes, count);
    return binaryChecksumOk(reinterpret_cast<const quint8 *>(bytes), count);
}

} // namespace Tvl::Decode

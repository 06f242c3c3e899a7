#include "decode/parsers/BitBuffer.h"

namespace Tvl::Decode {

namespace {

constexpr quint32 maxAppendBits = 8;

} // namespace

void BitBuffer::clear()
{
    m_bitCount = 0;
    m_bytes.clear();
}

void BitBuffer::appendBits(quint32 value, quint32 n)
{
    if (n == 0 || n > maxAppendBits)
        return;
    value &= (1u << n) - 1u;

    const quint64 neededBytes = (m_bitCount + n + 7) / 8;
    if (static_cast<quint64>(m_bytes.size()) < neededBytes)
        m_bytes.append(static_cast<int>(neededBytes - m_bytes.size()), '\0');

    const int index = static_cast<int>(m_bitCount / 8);
    const quint32 freeBits = 8 - static_cast<quint32>(m_bitCount % 8);
    auto *data = reinterpret_cast<uchar *>(m_bytes.data());
    if (n <= freeBits) {
        data[index] |= static_cast<uchar>(value << (freeBits - n));
    } else {
        const quint32 rest = n - freeBits;
        data[index] |= static_cast<uchar>(value >> rest);
        data[index + 1] |= static_cast<uchar>(value << (8 - rest));
    }
    m_bitCount += n;
}

} // namespace Tvl::Decode

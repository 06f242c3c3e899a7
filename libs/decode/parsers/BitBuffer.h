#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Tvl::Decode {

// Bits appended a few at a time, most significant first: bit 0 of the buffer is the top
// bit of byte 0. Bits past bitCount() are always zero.
class BitBuffer
{
public:
    void clear();
    // Appends the low n bits of value (n at most 8); a larger n appends nothing.
    void appendBits(quint32 value, quint32 n);

    quint64 bitCount() const { return m_bitCount; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    quint64 m_bitCount = 0;
    QByteArray m_bytes;
};

} // namespace Tvl::Decode

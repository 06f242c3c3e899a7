#pragma once

#include "decode/decoders/Record7k.h"

#include <QtGlobal>

#include <array>

namespace Tvl::Decode {

// The last echosounder header record of one system: its times and the start of its data,
// which the sample and bathymetry records of the same ping are read against.
class T20Header7k
{
public:
    static constexpr qint64 size = 164;

    T20Header7k() = default;
    // Copies what the record holds of the header (its size field less frame and checksum,
    // and no more than the packet has); the rest stays zero.
    T20Header7k(const Record7k &record, double timeTag);

    double decodedTime() const { return m_decodedTime; }
    double timeTag() const { return m_timeTag; }
    quint32 pingNumber() const;
    float txFrequency() const;
    float draft() const;
    float draftOffset() const;

private:
    Util::ByteReader reader(qint64 offset) const;

    double m_decodedTime = 0.0;
    double m_timeTag = 0.0;
    std::array<char, size> m_bytes {};
};

} // namespace Tvl::Decode

#pragma once

#include "util/ByteReader.h"

#include <QtGlobal>

#include <array>

namespace Tvl::Decode {

// The record-type header of the last sonar settings record, byte for byte; the pings and
// snippets decoded later take their sonar values from it.
class SonarSettings7k
{
public:
    static constexpr qint64 size = 156;

    // Copies the first bytes of a header; a header too short is refused and nothing changes.
    bool store(Util::ByteReader header);

    quint32 pingNumber() const;
    float frequency() const;
    float sampleRate() const;
    float receiverBandwidth() const;
    float txPulseWidth() const;
    quint32 txPulseType() const;
    // Radians.
    float projectorBeamWidthVertical() const;
    float receiveBeamWidth() const;
    float soundVelocity() const;

    // Seconds: 1 / receiver bandwidth for a shaped pulse (0 without a bandwidth), the
    // transmit pulse width for a plain one.
    double pulseWidth() const;

private:
    Util::ByteReader reader(qint64 offset) const;

    std::array<char, size> m_bytes {};
};

} // namespace Tvl::Decode

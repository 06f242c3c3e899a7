#pragma once

#include "decode/decoders/KnudsenCoreBase.h"

namespace Tvl::Decode {

// Protocol version 4 (echosounders): 32-bit header words, unsigned samples whose rate
// follows from the trace window, a height and a position mode.
class KnudsenV4Core : public KnudsenCoreBase
{
public:
    KnudsenV4Core();
    ~KnudsenV4Core() override;

protected:
    bool echogramLargeEnough(const DecoderPacket &packet) const override;
    bool motionLargeEnough(const DecoderPacket &packet) const override;
    double sampleRate(const char *channel, quint32 samples, double soundVelocity) const override;
    float sample(const char *at) const override;
    double heightOf(const DecoderPacket &packet) const override;
    qint32 positionModeOf(const DecoderPacket &packet) const override;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/KnudsenCoreBase.h"

namespace Tvl::Decode {

// Protocol version 3 (pingers): 16-bit header words and large channel records of signed
// samples with their own sample rate.
class KnudsenV3Core : public KnudsenCoreBase
{
public:
    KnudsenV3Core();
    ~KnudsenV3Core() override;

protected:
    bool echogramLargeEnough(const DecoderPacket &packet) const override;
    bool motionLargeEnough(const DecoderPacket &packet) const override;
    double sampleRate(const char *channel, quint32 samples, double soundVelocity) const override;
    float sample(const char *at) const override;
    double heightOf(const DecoderPacket &packet) const override;
    qint32 positionModeOf(const DecoderPacket &packet) const override;
};

} // namespace Tvl::Decode

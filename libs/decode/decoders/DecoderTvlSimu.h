#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// The simulation driver's sentences: "$TVLSIMU" (position with attitude), "$TVLMBE" (a
// multibeam ping over a flat bottom) and "$TVLSBE" (a single-beam sounding).
class DecoderTvlSimu : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 115;
    static constexpr qint32 simuMessage = 10300;
    static constexpr qint32 mbeMessage = 10302;
    static constexpr qint32 sbeMessage = 10303;
    // More beams than any sounder gives: a larger count is a damaged sentence, refused rather
    // than built into a ping of millions of beams.
    static constexpr qint32 maximumBeamCount = 65535;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;
};

} // namespace Tvl::Decode

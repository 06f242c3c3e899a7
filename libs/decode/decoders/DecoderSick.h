#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Sick LMS "LMDscandata" telegrams of the SOPAS ASCII protocol: one laser item a telegram,
// with a point per echo and angle step.
class DecoderSick : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 106;
    static constexpr qint32 scanMessage = 10030;

    DecoderSick();
    ~DecoderSick() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Packets that already hold a laser scan in the laser item's own byte form, as drivers of
// scanners read through a maker's library write them.
class DecoderTvlRawLaser : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 132;
    static constexpr qint32 rawLaserMessage = 10540;

    DecoderTvlRawLaser();
    ~DecoderTvlRawLaser() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;
};

} // namespace Tvl::Decode

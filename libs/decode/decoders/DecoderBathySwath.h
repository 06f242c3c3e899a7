#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// BathySwath records: a ping of one transducer side, attitude or a position, each one item.
// A record too short for its fields or its beam entries gives nothing.
class DecoderBathySwath : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 135;

    DecoderBathySwath();
    ~DecoderBathySwath() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;
};

} // namespace Tvl::Decode

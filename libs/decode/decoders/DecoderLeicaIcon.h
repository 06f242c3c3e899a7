#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Leica iCON excavator guidance: one "R=" record a packet, with the bucket's relative
// position, the machine's attitude, the boom pitches and a few auxiliary values.
class DecoderLeicaIcon : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 141;
    static constexpr qint32 shortRecordMessage = 10615;
    static constexpr qint32 fullRecordMessage = 10616;

    DecoderLeicaIcon();
    ~DecoderLeicaIcon() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;
};

} // namespace Tvl::Decode

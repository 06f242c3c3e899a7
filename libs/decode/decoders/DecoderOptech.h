#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Packets of points that the Optech Polaris driver computed from the scanner's output:
// one laser item a packet.
class DecoderOptech : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 131;
    static constexpr qint32 pointMessage = 10535;

    DecoderOptech();
    ~DecoderOptech() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    qint32 m_scanNumber = 1;
};

} // namespace Tvl::Decode

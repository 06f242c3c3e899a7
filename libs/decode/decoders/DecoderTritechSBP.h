#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Tritech sub-bottom head-data messages: per channel present a sounding from the detection
// blocks and the channel's trace. Trace bytes announced past the packet refuse it.
class DecoderTritechSBP : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 136;
    static constexpr qint32 recordType = 10600;

    DecoderTritechSBP();
    ~DecoderTritechSBP() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    qint32 pingCount() const { return m_pingCount; }

private:
    void addChannel(const DecoderPacket &packet, qint32 channel, DecodeResult &result) const;

    qint32 m_pingCount = 0;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Innomar SES sub-bottom messages: motion, the draft value, and per channel a sounding and
// its trace. A message whose samples would run past it is refused.
class DecoderInnomarSES : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 127;
    static constexpr qint32 recordType = 10530;

    DecoderInnomarSES();
    ~DecoderInnomarSES() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    qint32 messageCounter() const { return m_messageCounter; }

private:
    qint32 m_messageCounter = 0;
};

} // namespace Tvl::Decode

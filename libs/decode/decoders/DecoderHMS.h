#pragma once

#include "decode/decoders/IDecoder.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// HMS chirp sub-bottom messages: per channel a placeholder sounding and the trace of its
// interleaved samples, and one motion sample. Samples past the message refuse it.
class DecoderHMS : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 134;
    static constexpr qint32 recordType = 10580;

    DecoderHMS();
    ~DecoderHMS() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    quint32 m_expectedMessageId = 119;
    qint32 m_soundVelocity = 1500;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/LeicaLMCParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Leica machine control on a dredger: antenna positions, and the tool with the latest
// machine angles; angle sentences only update the parser's state.
class DecoderLeicaLMCDredging : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 146;

    DecoderLeicaLMCDredging();
    ~DecoderLeicaLMCDredging() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    void addToolItems(const DecoderPacket &packet, DecodeResult &result) const;

    bool m_checksumRequired = false;
    LeicaLMCParser m_parser;
};

} // namespace Tvl::Decode

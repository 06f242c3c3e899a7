#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/NovatelInsCombiner.h"
#include "decode/parsers/NovatelLogParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// ASCII and binary logs of NovAtel OEM / SPAN receivers: positions (slot 1 inertial, 2 GNSS
// only), motion and time; ASCII INS logs are paired with their deviation logs first.
class DecoderNovatel : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 129;

    DecoderNovatel();
    ~DecoderNovatel() override;

    qint32 kind() const override;
    // Checksums are tested when UseCheckSum is 2.
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    void decodeBinary(
        DecodeResult &result, const ParsedSentence &record, const DecoderPacket &packet);
    void decodeAscii(DecodeResult &result, ParsedSentence &record, const DecoderPacket &packet);

    NovatelLogParser m_parser;
    NovatelInsCombiner m_combiner;
    double m_lastHeave = 0.0;
    bool m_checkChecksum = false;
};

} // namespace Tvl::Decode

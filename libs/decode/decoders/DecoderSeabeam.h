#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/SeabeamParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Multibeam frames that carry the beams of two swaths one after the other: each frame
// becomes two pings, the first half of the beams as system 1 and the second as system 2.
class DecoderSeabeam : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 149;
    static constexpr qint32 recordType = 10740;

    DecoderSeabeam();
    ~DecoderSeabeam() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    SeabeamParser m_parser;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/WitMotionParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// WitMotion inertial sensors, one 11-byte frame per packet: every angle frame becomes a
// motion item; the other frames only update the parser.
class DecoderWitMotion : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 143;

    DecoderWitMotion();
    ~DecoderWitMotion() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    WitMotionParser m_parser;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/SbgBinaryParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Binary log frames of SBG inertial systems: one frame per packet, at most one position,
// motion or auxiliary item; status, UTC and Euler logs only update the parser's state.
class DecoderSBGEkinox : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 111;

    DecoderSBGEkinox();
    ~DecoderSBGEkinox() override;

    qint32 kind() const override;
    // The device's own time is used unless the time-tag method is 1.
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    bool usesDeviceTime() const { return m_parser.useUtcTime(); }

private:
    SbgBinaryParser m_parser;
};

} // namespace Tvl::Decode

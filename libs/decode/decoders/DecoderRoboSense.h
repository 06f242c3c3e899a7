#pragma once

#include "decode/decoders/FragmentCombiningDecoder.h"
#include "decode/decoders/LidarRevolution.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// RoboSense RS-LiDAR-16 point-cloud packets (big-endian). A revolution's returns gather
// across packets and go out as one laser item when the azimuth wraps.
class DecoderRoboSense : public FragmentCombiningDecoder
{
public:
    static constexpr qint32 decoderKind = 137;
    static constexpr qint32 laserMessage = 10605;

    DecoderRoboSense();
    ~DecoderRoboSense() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    qint32 m_pingCount = 0;
    LidarRevolution m_revolution;
};

} // namespace Tvl::Decode

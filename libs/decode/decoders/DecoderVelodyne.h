#pragma once

#include "decode/decoders/FragmentCombiningDecoder.h"
#include "decode/decoders/LidarRevolution.h"

#include <QByteArray>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Velodyne HDL-32E, VLP-16, Puck Hi-Res and VLP-32C data and position packets. The points
// of one revolution gather across packets and go out as one laser item when the next
// revolution begins.
class DecoderVelodyne : public FragmentCombiningDecoder
{
public:
    static constexpr qint32 decoderKind = 116;
    static constexpr qint32 laserMessage = 10060;
    static constexpr qint32 gpsMessage = 10061;
    // Shared with the other lidars whose revolutions span many packets.
    static constexpr qint32 lidarFragmentSize = 15360;

    DecoderVelodyne();
    ~DecoderVelodyne() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    bool decodeData(const char *bytes, const DecoderPacket &packet, DecodeResult &result);
    bool decodePosition(const DecoderPacket &packet, DecodeResult &result);

    LidarRevolution m_revolution;
    qint32 m_scanNumber = 0;
    QByteArray m_lastNmea;
    bool m_ppsLocked = false;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/FragmentCombiningDecoder.h"

#include <vector>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Livox point-cloud packets. The scanners have no revolutions: Cartesian points gather
// across packets and go out as one laser item once enough are held.
class DecoderLivox : public FragmentCombiningDecoder
{
public:
    static constexpr qint32 decoderKind = 144;
    static constexpr qint32 pointMessage = 10640;

    DecoderLivox();
    ~DecoderLivox() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    struct Point
    {
        double time = 0.0; // 0: the packet gave no usable time
        double packetTime = 0.0;
        qint32 x = 0; // millimetres, as sent
        qint32 y = 0;
        qint32 z = 0;
        qint32 returnIndex = 0;
        quint8 tag = 0;
        float reflectivity = 0.0F;
    };

    double packetSeconds(const char *bytes, quint8 stampType, double packetTime) const;
    void emitItem(const DecoderPacket &packet, DecodeResult &result);

    qint32 m_pointsPerItem = 3000;
    std::vector<Point> m_points;
    qint32 m_pingCount = 0;
};

} // namespace Tvl::Decode

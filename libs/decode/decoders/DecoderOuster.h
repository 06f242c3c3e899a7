#pragma once

#include "decode/decoders/FragmentCombiningDecoder.h"
#include "decode/decoders/LidarRevolution.h"
#include "decode/parsers/OusterSetup.h"

#include <QVariantMap>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Ouster lidar packets of 16 measurement blocks. The points of one sensor frame gather
// across packets, placed with the set-up's beam angles, and go out as one laser item when
// the frame id changes.
class DecoderOuster : public FragmentCombiningDecoder
{
public:
    static constexpr qint32 decoderKind = 151;
    static constexpr qint32 laserMessage = 10062;
    static constexpr qint32 ousterFragmentSize = 262144;

    DecoderOuster();
    explicit DecoderOuster(const QVariantMap &settings);
    ~DecoderOuster() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    // The sensor time moved by whole hours next to the reference.
    static double alignedSensorTime(double sensorTime, double referenceTime);

    const Ouster::OusterSetup &setup() const { return m_setup; }

private:
    Ouster::OusterSetup m_setup;
    LidarRevolution m_frame;
    quint16 m_frameId = 0;
};

} // namespace Tvl::Decode

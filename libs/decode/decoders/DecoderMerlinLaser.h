#pragma once

#include "decode/decoders/FragmentCombiningDecoder.h"

#include <QString>

#include <vector>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Merlin profiling laser packets: a text-and-binary header with the rate, step, clock
// state and first point's time, then points. A revolution, found by the scan angle jumping
// back, goes out as one laser item.
class DecoderMerlinLaser : public FragmentCombiningDecoder
{
public:
    static constexpr qint32 decoderKind = 139;
    static constexpr qint32 laserMessage = 10610;
    static constexpr qint32 merlinFragmentSize = 65536;

    struct Status
    {
        qint32 scanRate = 0; // revolutions per second, truncated
        qint32 clockStatus = 0;
        qint32 pointsPerSecond = 0;
    };

    DecoderMerlinLaser();
    ~DecoderMerlinLaser() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    // The scanner's state as its packet tells it; false for a malformed packet.
    static bool packetStatus(const char *bytes, qint64 count, Status &status);
    static QString clockStatusText(qint32 clockStatus);

private:
    struct Point
    {
        double time = 0.0;
        double packetTime = 0.0;
        float range = 0.0F;
        float angle = 0.0F;
        float intensity = 0.0F;
        bool ppsGood = false;
    };

    void emitItem(const DecoderPacket &packet, DecodeResult &result);

    std::vector<Point> m_points;
    double m_previousAngle = 0.0;
    qint32 m_pingCount = 0;
};

} // namespace Tvl::Decode

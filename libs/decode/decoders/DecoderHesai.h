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

// Hesai 16- and 32-laser point-cloud packets, timed from each packet's tail, gathered into
// revolutions; GPS packets give the synchronisation state, which also marks the scans.
class DecoderHesai : public FragmentCombiningDecoder
{
public:
    static constexpr qint32 decoderKind = 154;
    static constexpr qint32 laserMessage = 10760;
    static constexpr qint32 gpsMessage = 10761;
    static constexpr qint32 hesaiFragmentSize = 665600;

    DecoderHesai();
    ~DecoderHesai() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    bool decodePoints(const DecoderPacket &packet, DecodeResult &result);
    bool decodeGps(const DecoderPacket &packet, DecodeResult &result);

    qint32 m_pingCount = 0;
    LidarRevolution m_revolution;
    QByteArray m_lastGpsPacket;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"

#include <limits>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// A total station's labelled lines ("label=value", one per packet): Northing, Easting and
// Height of one measured point become one grid position once all three have come.
class DecoderTrimbleTotalStation : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 120;
    static constexpr qint32 pointStartMessage = 10070;
    static constexpr qint32 northingMessage = 10071;
    static constexpr qint32 eastingMessage = 10072;
    static constexpr qint32 heightMessage = 10073;

    DecoderTrimbleTotalStation();
    ~DecoderTrimbleTotalStation() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    static constexpr double notReceived = std::numeric_limits<double>::max();

    void resetPoint();

    double m_easting = notReceived;
    double m_northing = notReceived;
    double m_height = notReceived;
    double m_pointTime = 0.0;
};

} // namespace Tvl::Decode

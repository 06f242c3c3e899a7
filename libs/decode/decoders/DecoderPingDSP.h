#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/SonarDecodeOptions.h"

#include <array>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// PingDSP swath bathymetry messages: one ping per side of the sonar, and positions and
// motion from the sensor sentences the sonar records into the message. Point lists or
// sensor records that would run past the message are not read.
class DecoderPingDSP : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 118;
    static constexpr qint32 recordType = 10065;

    DecoderPingDSP();
    ~DecoderPingDSP() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    const SonarDecodeOptions &options() const { return m_options; }
    const std::array<double, 3> &positionErrors() const { return m_positionErrors; }

private:
    void decodePings(
        const char *body, qint64 size, const DecoderPacket &packet, DecodeResult &result) const;
    void decodeSensorRecords(
        const char *body, qint64 size, const DecoderPacket &packet, DecodeResult &result);

    SonarDecodeOptions m_options;
    std::array<double, 3> m_positionErrors {};
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/NMEAParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Teledyne Odom MB1 packets: sonar records whose bathymetry section becomes a ping, and
// serial records whose time-stamped sentence becomes a position or motion sample. A
// section that would reach past the packet refuses the ping.
class DecoderTeledyneOdomMB1 : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 125;
    static constexpr qint32 bathyRecordType = 10526;
    static constexpr qint32 rtaRecordType = 10527;

    DecoderTeledyneOdomMB1();
    ~DecoderTeledyneOdomMB1() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    bool useNmeaTime() const { return m_useNmeaTime; }

private:
    void decodeBathy(const DecoderPacket &packet, DecodeResult &result) const;
    void decodeRta(const DecoderPacket &packet, DecodeResult &result);

    bool m_useNmeaTime = true;
    NMEAParser m_nmeaParser;
};

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/R2SonicPacketParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// R2Sonic multibeam packets: bathymetry from "BTH0", or from "TPX0" when the device is set
// so, and backscatter from "SNI0". Results are grouped by the ping number of the last
// bathymetry read, so that a ping's snippets travel with it.
class DecoderR2Sonic : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 109;
    static constexpr qint32 bathymetryRecordType = 10040;
    static constexpr qint32 truePixRecordType = 10041;
    static constexpr qint32 snippetRecordType = 10043;

    DecoderR2Sonic();
    ~DecoderR2Sonic() override;

    qint32 kind() const override;
    qint32 groupingMode() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    bool bathyFromTruePix() const { return m_bathyFromTruePix; }

private:
    bool m_bathyFromTruePix = false;
    R2SonicPacketParser m_parser;
};

} // namespace Tvl::Decode

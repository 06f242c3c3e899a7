#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/PosMvGroupParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// "$GRP" group stream of a POS MV inertial system: positions and attitude of the vessel
// and the two sensors, a GNSS position from embedded sentences, and the true heave.
class DecoderPOSMV : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 112;
    static constexpr qint32 navigationRecordType = 10430;
    static constexpr qint32 extraRecordType = 10431;
    static constexpr qint32 trueHeaveSlot = 102;

    DecoderPOSMV();
    ~DecoderPOSMV() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    void addPosition(
        DecodeResult &result, const DecoderPacket &packet, qint32 slot, int index) const;
    void addMotion(DecodeResult &result, const DecoderPacket &packet, qint32 slot, int index) const;
    void addTrueHeave(DecodeResult &result, const DecoderPacket &packet) const;

    PosMvGroupParser m_parser;
};

} // namespace Tvl::Decode

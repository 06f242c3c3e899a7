#pragma once

#include "decode/decoders/IDecoder.h"
#include "decode/parsers/IXBlueStdBinParser.h"

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// iXblue inertial systems' "Std Bin" output: INS and external GNSS positions, attitude and
// heave, delayed heave and the telegram time, one telegram per packet.
class DecoderIXBlueStdBin : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 133;
    static constexpr qint32 recordType = 10417;
    static constexpr qint32 systemPositionSlot = 10;

    DecoderIXBlueStdBin();
    ~DecoderIXBlueStdBin() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    void addPositions(
        DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const;
    void addMotion(
        DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const;
    void addDelayedHeave(
        DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const;
    void addTime(
        DecodeResult &result, const IXBlueNavRecord &record, const DecoderPacket &packet) const;

    IXBlueStdBinParser m_parser;
    bool m_checksumRequired = false;
};

} // namespace Tvl::Decode

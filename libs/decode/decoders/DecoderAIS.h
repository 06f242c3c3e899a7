#pragma once

#include "decode/decoders/ClassBStaticMerger.h"
#include "decode/decoders/IDecoder.h"
#include "decode/parsers/AISParser.h"

#include <vector>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// AIS receivers and transponders: packets of NMEA VDM/VDO lines. Other vessels become
// entries of one target list item per packet; vessels configured as positioning or motion
// systems (slot 99 the own vessel, any other slot an MMSI) get position and motion items.
class DecoderAIS : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 142;
    static constexpr qint32 recordType = 10123;
    static constexpr qint32 ownShipSlot = 99;

    DecoderAIS();
    ~DecoderAIS() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    void addTargetItem(
        DecodeResult &result, const AISReport &report, const DecoderPacket &packet) const;
    void addPositionItem(
        DecodeResult &result, const AISReport &report, const DecoderPacket &packet) const;
    void addMotionItem(
        DecodeResult &result, const AISReport &report, const DecoderPacket &packet) const;
    // The report's vessel slot when it may feed a system of the raw-data kind, else -1.
    qint32 systemSlot(const AISReport &report, qint32 rawDataKind) const;
    bool hasSystem(qint32 rawDataKind, qint32 slot) const;

    AISParser m_parser;
    ClassBStaticMerger m_classBStatics;
    std::vector<DeviceDecodeSetup::SlotEntry> m_systems;
    bool m_targetsWanted = true;
    bool m_checksumRequired = false;
};

} // namespace Tvl::Decode

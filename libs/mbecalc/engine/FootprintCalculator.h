#pragma once

#include <cstdint>

namespace Tvl::Data {
class IData;
class RawDataLaser;
class RawDataMbe;
class RawDataSbe;
} // namespace Tvl::Data

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::MbeCalc {

struct PingRecord;

// Copies one raw sounding item (multibeam ping, single-beam sounding or laser
// packet) into a ping record, one beam entry per beam, and applies the ping
// reduction of the system's processing settings. Made per ping; owns nothing.
class FootprintCalculator
{
public:
    explicit FootprintCalculator(const SurveyConfig::SurveyConfiguration &configuration);

    // By the item's kind: 4 multibeam, 9 laser, 5 single-beam; false for any
    // other kind, for a skipped ping and for a ping that ends without beams.
    bool calculate(PingRecord &ping, const Data::IData &rawItem);
    bool calculateMbe(PingRecord &ping, const Data::RawDataMbe &item);
    bool calculateLaser(PingRecord &ping, const Data::RawDataLaser &item);
    bool calculateSbe(PingRecord &ping, const Data::RawDataSbe &item);

    // Slot id within its device of the single-beam system last calculated.
    int sbeSlotId() const { return m_sbeSlotId; }

private:
    // True when the settings of the observation ask to skip the ping number.
    bool skipsPing(int32_t observationId, uint32_t pingNumber) const;

    const SurveyConfig::SurveyConfiguration &m_configuration;
    int m_sbeSlotId = 0;
};

// For callers without a configuration: no ping reduction applies. False when
// the item is not of that kind.
bool pingRecordFromMbe(PingRecord &ping, const Data::IData &rawItem);
bool pingRecordFromLaser(PingRecord &ping, const Data::IData &rawItem);

} // namespace Tvl::MbeCalc

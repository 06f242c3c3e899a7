#pragma once

namespace Tvl::SurveyConfig {
class EsProcessingSettings;
}

namespace Tvl::MbeCalc {

struct BeamEntry;
struct PingRecord;

// Marks the computed beams that the processing settings block: 0x0001 for
// beams the sonar marked invalid, 0x0002 for beams outside an enabled limit.
// A beam blocked by one limit is not tested against the later ones. False
// when count is not positive or a pointer is missing.
bool applyBlockingLimits(const SurveyConfig::EsProcessingSettings *settings, BeamEntry *beams,
    int count, const PingRecord *ping);
// Over all beams of the ping.
bool applyBlockingLimits(const SurveyConfig::EsProcessingSettings &settings, PingRecord &ping);

} // namespace Tvl::MbeCalc

#pragma once

#include "displays/pingresult/sBlockLimitPairDef.h"

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Blocking {

// The enabled depth, slant-range and across-track limits each merged into one pair for all
// systems (first system's limits), then one sector pair per system. Without ids: every
// sounding system; with ids: the multibeams among them, then the lasers, then single beams.
std::vector<sBlockLimitPairDef> createBlockLimitPairDefs(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const std::vector<int> *systemIds = nullptr);

} // namespace Blocking

#pragma once

#include "surveyconfig/SurveyConfiguration.h"

namespace DredgeHeadTest {

constexpr int multibeamId = 4;
constexpr int transducerOffsetId = 12;
// Heads at starboard -2, 2 and 2.5; 99 names no location.
constexpr int headOffsetIds[] = { 21, 22, 23, 99 };

// One vessel with a multibeam whose transducer sits 1 m forward and 2 m down, and
// three head locations 3 m forward and 5 m down.
Tvl::SurveyConfig::SurveyConfiguration makeSurvey();

} // namespace DredgeHeadTest

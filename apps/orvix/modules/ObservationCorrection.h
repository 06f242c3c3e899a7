#pragma once

#include <cstdint>

namespace Tvl::SurveyConfig {
class ObservationDef;
}

// An auxiliary observation value as its definition corrects it: offset (C-O) first, then scale.
double correctedObservation(const Tvl::SurveyConfig::ObservationDef &observation, double raw);
// To a whole number, halves away from zero; beyond the int range clamped, not a number 0.
int32_t roundedObservation(double value);

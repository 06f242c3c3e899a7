#pragma once

#include "surveyconfig/systems/SystemBase.h"

#include <cstdint>
#include <memory>

namespace Tvl::SurveyConfig {

// A default system of that kind; empty for a number that names no kind.
std::unique_ptr<SystemBase> createSystem(int32_t kind);

} // namespace Tvl::SurveyConfig

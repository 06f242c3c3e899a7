#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// The display name of an observation type or item type, as the operator sees
// it wherever a value is picked; "???" for a number without a name.
QString observationTypeName(int32_t itemType);

} // namespace Tvl::SurveyConfig

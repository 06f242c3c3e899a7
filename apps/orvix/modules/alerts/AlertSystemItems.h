#pragma once

#include "modules/alerts/AlertItemList.h"

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// The enabled systems of one kind (0: every kind), by id and name.
AlertItemList enabledSystemItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, int kind);

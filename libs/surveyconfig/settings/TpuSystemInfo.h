#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// What the uncertainty set-up needs to know of one system of the
// configuration.
struct TpuSystemInfo
{
    int32_t id = 0;
    // The system kind; kinds 1, 2, 4, 5 and 7 have uncertainty groups.
    int32_t kind = 0;
    QString name;
};

} // namespace Tvl::SurveyConfig

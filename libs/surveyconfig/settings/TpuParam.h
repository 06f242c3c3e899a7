#pragma once

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// One a-priori uncertainty (one sigma) in the unit of its parameter id.
struct TpuParam
{
    bool operator==(const TpuParam &other) const
    {
        return id == other.id && value == other.value && remark == other.remark;
    }
    bool operator!=(const TpuParam &other) const { return !(*this == other); }

    int32_t id = 0;
    double value = 0.0;
    QString remark;
};

} // namespace Tvl::SurveyConfig

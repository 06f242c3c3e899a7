#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>

namespace Tvl::SurveyConfig {

// One alert definition of the alert set-up; a plain value.
struct AlertDef
{
    int32_t type = 0;
    int32_t id = 0;
    // Display text of the watched system, vehicle or data item ("Name").
    QString itemText;
    // Key of the watched thing ("DataID").
    QString dataId;
    bool active = true;
    bool useLowerLimit = false;
    double lowerLimit = 0.0;
    bool useUpperLimit = false;
    double upperLimit = 0.0;
    QVariantMap details;

    bool operator==(const AlertDef &other) const;
    bool operator!=(const AlertDef &other) const { return !(*this == other); }
};

} // namespace Tvl::SurveyConfig

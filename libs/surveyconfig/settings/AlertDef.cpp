/*
 * Compares two alert definitions field by field; the limits count exactly, even while their use
 * flags are off, and so do the details.
 */
#include "surveyconfig/settings/AlertDef.h"

namespace Tvl::SurveyConfig {

bool AlertDef::operator==(const AlertDef &other) const
{
    return type == other.type && id == other.id && itemText == other.itemText
        && active == other.active && dataId == other.dataId && useLowerLimit == other.useLowerLimit
        && lowerLimit == other.lowerLimit && useUpperLimit == other.useUpperLimit
        && upperLimit == other.upperLimit && details == other.details;
}

} // namespace Tvl::SurveyConfig

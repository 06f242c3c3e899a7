#pragma once

#include <QString>

namespace Tvl::SurveyConfig {

// "d:m:s" to decimal degrees; missing or unreadable parts count as 0, minutes and seconds are
// not limited, and a degrees part written with a minus makes the value negative ("-0:30:00").
double degreesFromDmsText(const QString &text);

} // namespace Tvl::SurveyConfig

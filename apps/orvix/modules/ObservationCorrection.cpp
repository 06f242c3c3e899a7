#include "modules/ObservationCorrection.h"

#include "surveyconfig/ObservationDef.h"

#include <climits>
#include <cmath>

double correctedObservation(const Tvl::SurveyConfig::ObservationDef &observation, double raw)
{
    return (raw + observation.getCMinusO()) * observation.getScaleFactor();
}

int32_t roundedObservation(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double r = std::round(value);
    if (r >= double(INT32_MAX))
        return INT32_MAX;
    if (r <= double(INT32_MIN))
        return INT32_MIN;
    return int32_t(r);
}

#include "mbecalc/launch/LeverArms.h"

#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/vehicle/Vehicle.h"

namespace Tvl::MbeCalc {

Math::Point3D offsetLocation(const SurveyConfig::Vehicle &vehicle, int32_t offsetId)
{
    const SurveyConfig::OffsetLocation *location
        = SurveyConfig::findOffsetLocation(vehicle.getOffsets(), offsetId);
    return location ? location->getLocation() : Math::Point3D();
}

} // namespace Tvl::MbeCalc

#include "mbecalc/nav/VehicleOffsetCompleter.h"

#include "data/results/VehiclePosResult.h"
#include "math/IGeoTransform.h"
#include "mbecalc/nav/LeverArmTransform.h"
#include "surveyconfig/SurveyConfiguration.h"

namespace Tvl::Data {

VehicleOffsetCompleter::VehicleOffsetCompleter(
    const SurveyConfig::SurveyConfiguration &configuration, Math::IGeoTransform *transform)
    : m_configuration(configuration)
    , m_transform(transform)
{ }

bool VehicleOffsetCompleter::completeOffsetPositions(VehiclePosResult &result) const
{
    if (result.offsetPositions.size() != 1 || !result.offsetPositions.front().isReference)
        return false;
    const SurveyConfig::Vehicle *vehicle = m_configuration.getVehicle(result.vehicleId);
    if (!vehicle)
        return false;

    VehicleOffsetPosition reference = result.offsetPositions.front();
    if (m_transform) {
        Math::Point3D geographic(reference.easting, reference.northing, reference.height);
        // A failed inverse keeps the entry's own geographic values rather than zeros.
        if (m_transform->inverseTransform(geographic)) {
            reference.longitude = geographic.x;
            reference.latitude = geographic.y;
            reference.ellipsoidHeight = geographic.z;
        }
    }
    result.offsetPositions.clear();
    result.offsetPositions.push_back(reference);

    MbeCalc::AttitudeRecord attitude;
    attitude.time = result.time;
    attitude.pitch = result.pitch;
    attitude.roll = result.roll;
    attitude.heading = result.gridHeading;
    attitude.heave = result.heave;
    MbeCalc::PositionRecord position;
    position.time = result.time;
    position.x = reference.easting;
    position.y = reference.northing;
    position.z = reference.height;
    position.height2 = reference.heightWL;
    position.mode = -1;
    ProjectionFactors factors;
    factors.scaleX = result.scaleFactorX;
    factors.scaleY = result.scaleFactorY;
    factors.convergence = result.gridConvergence;
    // The result's scale factor holds the projection's linear units.
    const double unitFactor = result.scaleFactor != 0.0 ? 1.0 / result.scaleFactor : 0.0;
    const LeverArmTransform leverArms(attitude, position,
        Math::Point3D(reference.longitude, reference.latitude, reference.ellipsoidHeight), factors,
        unitFactor);

    for (const SurveyConfig::OffsetLocation &location : vehicle->getOffsets()) {
        if (location.getId() == reference.offsetId)
            continue;
        result.offsetPositions.push_back(
            leverArms.offsetPosition(location.getLocation(), location.getId(), false));
    }
    return true;
}

} // namespace Tvl::Data

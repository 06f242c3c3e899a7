#pragma once

#include "data/results/VehicleOffsetPosition.h"
#include "math/Point3D.h"
#include "math/RotationMatrix3.h"
#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/PositionRecord.h"

namespace Tvl::Data {

// The projection's scale factors and grid convergence (degrees) at a point.
struct ProjectionFactors
{
    double scaleX = 1.0;
    double scaleY = 1.0;
    double convergence = 0.0;
};

// Turns lever arms of one vehicle at one instant into offset positions: the
// projected position follows the grid heading, the geographic one the true
// heading, offset on the WGS 84 ellipsoid at the reference latitude.
class LeverArmTransform
{
public:
    // reference: projected position with its height above the water line in
    // height2; geographic: longitude, latitude (degrees) and ellipsoid height
    // of the same point; unitFactor: 1 / the projection's linear units.
    LeverArmTransform(const MbeCalc::AttitudeRecord &attitude,
        const MbeCalc::PositionRecord &reference, const Math::Point3D &geographic,
        const ProjectionFactors &factors, double unitFactor);

    // leverArm: forward, starboard, down in metres. Uncertainties stay 0.
    VehicleOffsetPosition offsetPosition(
        const Math::Point3D &leverArm, int offsetId, bool reference) const;

private:
    Math::RotationMatrix3 m_gridRotation;
    Math::RotationMatrix3 m_trueRotation;
    MbeCalc::PositionRecord m_reference;
    Math::Point3D m_geographic;
    double m_meridianRadius = 0.0;
    double m_primeVerticalRadius = 0.0;
    double m_unitFactor = 0.0;
    ProjectionFactors m_factors;
};

} // namespace Tvl::Data

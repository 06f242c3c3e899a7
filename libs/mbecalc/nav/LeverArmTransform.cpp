#include "mbecalc/nav/LeverArmTransform.h"

#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::Data {

namespace {

constexpr double wgs84SemiMajor = 6378137.0;
constexpr double wgs84InverseFlattening = 298.257223563;
constexpr int rotationOrderPitchRollHeading = 0;

double normalisedHeading(double degrees)
{
    double heading = std::fmod(degrees, 360.0);
    if (heading < 0.0)
        heading += 360.0;
    return heading;
}

} // namespace

LeverArmTransform::LeverArmTransform(const MbeCalc::AttitudeRecord &attitude,
    const MbeCalc::PositionRecord &reference, const Math::Point3D &geographic,
    const ProjectionFactors &factors, double unitFactor)
    : m_gridRotation(attitude.pitch, attitude.roll, attitude.heading, rotationOrderPitchRollHeading)
    , m_trueRotation(attitude.pitch, attitude.roll,
          normalisedHeading(attitude.heading + factors.convergence), rotationOrderPitchRollHeading)
    , m_reference(reference)
    , m_geographic(geographic)
    , m_unitFactor(unitFactor)
    , m_factors(factors)
{
    const double flattening = 1.0 / wgs84InverseFlattening;
    const double e2 = flattening * (2.0 - flattening);
    const double sinLat = std::sin(geographic.y * Math::DegToRad);
    const double w2 = 1.0 - e2 * sinLat * sinLat;
    m_primeVerticalRadius = wgs84SemiMajor / std::sqrt(w2);
    m_meridianRadius = wgs84SemiMajor * (1.0 - e2) / (w2 * std::sqrt(w2));
}

VehicleOffsetPosition LeverArmTransform::offsetPosition(
    const Math::Point3D &leverArm, int offsetId, bool reference) const
{
    VehicleOffsetPosition entry;
    entry.offsetId = offsetId;
    entry.isReference = reference;

    double e = leverArm.x;
    double n = leverArm.y;
    double u = leverArm.z;
    m_gridRotation.rotateToEnu(e, n, u);
    e *= m_factors.scaleX * m_unitFactor;
    n *= m_factors.scaleY * m_unitFactor;
    u *= m_unitFactor;
    entry.heightWL = u + m_reference.height2;
    entry.easting = m_reference.x + e;
    entry.northing = m_reference.y + n;
    entry.height = m_reference.z + u;

    double te = leverArm.x;
    double tn = leverArm.y;
    double tu = leverArm.z;
    m_trueRotation.rotateToEnu(te, tn, tu);
    const double lat0 = m_geographic.y;
    const double h0 = m_geographic.z;
    entry.latitude = lat0 + tn / (m_meridianRadius + h0) * Math::RadToDeg;
    entry.longitude = m_geographic.x
        + te / (std::cos(lat0 * Math::DegToRad) * (m_primeVerticalRadius + h0)) * Math::RadToDeg;
    entry.ellipsoidHeight = h0 + tu;
    return entry;
}

} // namespace Tvl::Data

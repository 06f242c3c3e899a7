/*
 * Works out bucket or grab angles with the law of cosines on the triangles of the linkage.
 * setShape must come first: it stores the shape and two fixed angles at E that compute needs for a
 * bucket moved by a cylinder. compute then holds the sensor value or the angle made from it to its
 * limits, and either solves the linkage or, for a grab, takes the angle from the cylinder
 * triangle. Angles are in degrees, with radians used just inside the trigonometric calls.
 */
#include "BucketAngleCalculator.h"

#include "math/ScalarMath.h"

#include <cmath>

namespace {

constexpr double degreesPerRadian = 180.0 / M_PI;

// Arc cosine in degrees of a cosine held to -1..1; not a number stays so.
double acosd(double x)
{
    // Rounding can push the cosine of a flat triangle slightly past 1, where acos would give not a
    // number. Comparisons with not a number are false, so such a value passes both tests
    // unchanged.
    if (x < -1.0)
        x = -1.0;
    else if (x > 1.0)
        x = 1.0;
    return std::acos(x) * degreesPerRadian;
}

// The angle opposite c in the triangle of sides a, b and c.
double opposite(double a, double b, double c)
{
    return acosd((a * a + b * b - c * c) / (2.0 * a * b));
}

} // namespace

void BucketAngleCalculator::setShape(const BucketAngleSetup &setup, int shapeIndex)
{
    m_shape = setup.shapeParameters(shapeIndex);
    m_type = setup.Type;
    if (shapeIndex == m_shapeIndex) {
        return;
    }
    m_shapeIndex = shapeIndex;
    m_feg = opposite(m_shape.EG, m_shape.EF, m_shape.FG);
    m_aef = opposite(m_shape.AE, m_shape.EF, m_shape.AF);
}

void BucketAngleCalculator::solveLinkage(
    double stickPitch, double aed, BucketAngleResult &result) const
{
    const ShapeParameters &s = m_shape;
    double ad = std::sqrt(
        s.AE * s.AE + s.ED * s.ED - 2.0 * s.ED * s.AE * std::cos(aed / degreesPerRadian));
    // With AB 0.4 and DB 0.6 the links reach 1.0 at most. Holding AD to 1.0 makes the angle
    // between AB and AD exactly flat, 0 degrees.
    if (s.AB + s.DB < ad) {
        ad = s.AB + s.DB; // links stretched straight
    }
    const double bad = opposite(s.AB, ad, s.DB);
    const double dae = opposite(ad, s.AE, s.ED);
    result.RelativeAngle = 180.0 - (bad + dae) - s.AEToArmAngle;
    result.AbsoluteAngle = stickPitch + 180.0 - (s.AEToArmAngle + bad + dae);
}

double BucketAngleCalculator::limitCylinder(double length, BucketAngleResult &result) const
{
    if (length < m_shape.DGMin) {
        length = m_shape.DGMin;
        result.BelowMinimum = true;
    } else if (length > m_shape.DGMax) {
        length = m_shape.DGMax;
        result.AboveMaximum = true;
    }
    result.LimitedCylinderLength = length;
    return length;
}

BucketAngleResult BucketAngleCalculator::compute(double stickPitch, double sensorValue) const
{
    const ShapeParameters &s = m_shape;
    BucketAngleResult result;
    switch (m_type) {
    case BucketAngleSetup::AbsolutePitch: {
        // With AEToArmAngle 20, stick pitch 30 and sensor value 100 this gives 20 + 150 - 80 = 90
        // degrees at E.
        double aed = s.AEToArmAngle + (180.0 - stickPitch) - (180.0 - sensorValue);
        if (aed < 5.0) {
            aed = 5.0;
            result.BelowMinimum = true;
        } else if (aed > 160.0) {
            aed = 160.0;
            result.AboveMaximum = true;
        }
        solveLinkage(stickPitch, aed, result);
        break;
    }
    case BucketAngleSetup::CylinderDistanceBucket:
    case BucketAngleSetup::CylinderFlowBucket: {
        const double length = limitCylinder(sensorValue, result);
        const double deg = opposite(s.ED, s.EG, length);
        // The four angles round E fill 360 degrees, so the one between AE and ED is what the other
        // three leave.
        solveLinkage(stickPitch, 360.0 - deg - m_feg - m_aef, result);
        break;
    }
    case BucketAngleSetup::CylinderFlowGrab: {
        const double length = limitCylinder(sensorValue, result);
        double m = opposite(s.ED, s.EG, length);
        // Lengths of zero can give 0/0 here and for r below; taking 0 instead keeps the grab angle
        // finite.
        if (std::isnan(m))
            m = 0.0;
        const double dy = s.VerEX - s.VerGX;
        const double dx = std::abs(s.HorGX - s.HorEX);
        double r = acosd((s.EG * s.EG + dy * dy - dx * dx) / (2.0 * s.EG * dy));
        if (std::isnan(r))
            r = 0.0;
        // r is the angle at E between EG and the vertical, and the side of E on which G lies
        // decides its sign. With m 100 and r 20 the result is -10 when HorGX is the smaller, else
        // 30.
        result.RelativeAngle = s.HorGX - s.HorEX < 0.0 ? m - r - 90.0 : m + r - 90.0;
        result.AbsoluteAngle = Tvl::Math::normalizeAngle180(result.RelativeAngle + stickPitch);
        break;
    }
    case BucketAngleSetup::CylinderFlowDistanceOnly:
        // No angle is worked out for this type; both stay 0 and the limited length is the result.
        limitCylinder(sensorValue, result);
        break;
    default:
        return result;
    }
    // Both flags together tell a caller that these zeros are not a measured angle. The limited
    // cylinder length stays in the result.
    if (!std::isfinite(result.AbsoluteAngle) || !std::isfinite(result.RelativeAngle)) {
        result.AbsoluteAngle = result.RelativeAngle = 0.0;
        result.BelowMinimum = result.AboveMaximum = true;
    }
    return result;
}

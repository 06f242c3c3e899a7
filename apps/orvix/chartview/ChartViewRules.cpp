/*
 * Holds stateless threshold and pen rules that work on plain numbers, so the same input gives the
 * same answer.
 */
#include "chartview/ChartViewRules.h"

#include "math/ScalarMath.h"

#include <cmath>

namespace ChartViewRules {

double trackMinimumStep(int trackLength)
{
    if (trackLength <= 120)
        return 0.0;
    return trackLength <= 3600 ? 1.0 : 2.0;
}

QPen anchorPen(int stateCode)
{
    const bool handled = stateCode == 90 || stateCode == 100;
    QPen pen(Qt::darkBlue, handled ? 3 : 4, handled ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap,
        Qt::BevelJoin);
    // A cosmetic pen keeps its width in pixels at any zoom.
    pen.setCosmetic(true);
    return pen;
}

double minimumShapePixels(double dotsPerMetre)
{
    return dotsPerMetre * 0.004;
}

bool useSimpleOutline(int vehicleType, double sizePixels, double dotsPerMetre)
{
    // Tool arms and dredge tools are never enlarged.
    return vehicleType != 5 && vehicleType != 6 && sizePixels < minimumShapePixels(dotsPerMetre);
}

bool orientationTurns(double wanted, double current, double tolerance)
{
    return std::fabs(Tvl::Math::headingDifference(wanted, current)) > tolerance;
}

int trackingShrinkPercent(int trackingTolerance)
{
    // Half the remainder goes to each side and the fraction is dropped: a tolerance of 75 gives
    // 12.5, hence 12.
    return static_cast<int>((100 - trackingTolerance) * 0.5);
}

} // namespace ChartViewRules

#include "math/CalibrationFit.h"

namespace Tvl::Math {

OffsetScale solveOffsetOnePoint(double m, double c, double scale)
{
    OffsetScale result;
    result.scale = scale;
    // A second point on the line of the kept slope through (m, c).
    const double x2 = m == 0.0 ? 1000.0 : 2.0 * m;
    const double y2 = (x2 - m) * scale + c;
    if (x2 == m || y2 == c)
        return result;
    const double slope = (y2 - c) / (x2 - m);
    result.cMinusO = y2 / slope - x2;
    return result;
}

OffsetScale solveScaleOffsetTwoPoints(double m1, double c1, double m2, double c2)
{
    OffsetScale result;
    if (m1 == m2 || c1 == c2)
        return result;
    result.scale = (c2 - c1) / (m2 - m1);
    result.cMinusO = c2 / result.scale - m2;
    return result;
}

} // namespace Tvl::Math

#pragma once

namespace Tvl::Math {

// Corrections (x + cMinusO) * scale that turn observed values into true ones.
struct OffsetScale
{
    double cMinusO = 0.0;
    double scale = 1.0;
};

// One observed mean m and its true value c, the scale kept: C-O = c / scale - m; 0 when the
// scale is 0.
OffsetScale solveOffsetOnePoint(double m, double c, double scale);
// Two observed means with their true values; C-O 0 and scale 1 when either pair is equal.
OffsetScale solveScaleOffsetTwoPoints(double m1, double c1, double m2, double c2);

} // namespace Tvl::Math

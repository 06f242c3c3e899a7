#include "math/RotMatrix.h"

#include "math/Matrix3Ops.h"
#include "math/Point3D.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double QuarterTurnTolerance = 0.0001;
constexpr double AlternateMargin = 0.1;

// Gimbal lock: the middle angle within 0.0001 rad of a quarter turn.
double gimbalEpsilon()
{
    static const double eps = 1.0 - std::sin(1.5706963267948966);
    return eps;
}

bool isValidOrder(int order)
{
    return order >= 0 && order <= 3;
}

double wrapPi(double x)
{
    RotMatrix::wrapRadiansPi(x);
    return x;
}

double wrap2Pi(double x)
{
    RotMatrix::wrapRadians2Pi(x);
    return x;
}

enum class Axis
{
    X,
    Y,
    Z
};

// Elementary right-handed rotation by t about an axis, or its derivative
// with respect to t.
void elementary(double *m, Axis axis, double t, bool derivative)
{
    const double s = std::sin(t);
    const double c = std::cos(t);
    // Derivative: cos -> -sin, sin -> cos, constants -> 0.
    const double cc = derivative ? -s : c;
    const double ss = derivative ? c : s;
    const double one = derivative ? 0.0 : 1.0;
    zero3x3(m);
    switch (axis) {
    case Axis::X:
        m[0] = one;
        m[4] = cc;
        m[5] = -ss;
        m[7] = ss;
        m[8] = cc;
        break;
    case Axis::Y:
        m[0] = cc;
        m[2] = ss;
        m[4] = one;
        m[6] = -ss;
        m[8] = cc;
        break;
    case Axis::Z:
        m[0] = cc;
        m[1] = -ss;
        m[3] = ss;
        m[4] = cc;
        m[8] = one;
        break;
    }
}

// The order's three factors, left to right, each as (axis, angle index).
struct Factor
{
    Axis axis;
    int angleIndex;
};

void factorsOf(int order, Factor *f)
{
    const Factor heading { Axis::Z, RotMatrix::HeadingIndex };
    const Factor pitch { Axis::X, RotMatrix::PitchIndex };
    const Factor roll { Axis::Y, RotMatrix::RollIndex };
    switch (order) {
    case 0:
        f[0] = heading, f[1] = pitch, f[2] = roll;
        break;
    case 1:
        f[0] = heading, f[1] = roll, f[2] = pitch;
        break;
    case 2:
        f[0] = roll, f[1] = pitch, f[2] = heading;
        break;
    default:
        f[0] = pitch, f[1] = roll, f[2] = heading;
        break;
    }
}

// Derivative of the order's product with respect to one angle (radians):
// the product with that angle's factor replaced by its derivative. The
// heading enters as Rz(-C), hence the chain-rule sign.
void derivative(double *m, int angleIndex, double a, double b, double c, int order)
{
    Factor factors[3];
    factorsOf(order, factors);
    identity3x3(m);
    for (const Factor &f : factors) {
        double e[9];
        const bool differentiate = f.angleIndex == angleIndex;
        switch (f.angleIndex) {
        case RotMatrix::RollIndex:
            elementary(e, f.axis, a, differentiate);
            break;
        case RotMatrix::PitchIndex:
            elementary(e, f.axis, b, differentiate);
            break;
        default:
            elementary(e, f.axis, -c, differentiate);
            if (differentiate)
                scale3x3(e, -1.0);
            break;
        }
        postMultiply3x3(m, e);
    }
}

struct Angles
{
    double a;
    double b;
    double c;
};

Angles alternateOf(const Angles &x, int order)
{
    return { RotMatrix::alternateFirst(x.a, order), RotMatrix::alternateSecond(x.b, order),
        RotMatrix::alternateThird(x.c, order) };
}

// Angles (radians) of matrix m in an order; c0 is the heading kept at gimbal
// lock.
Angles anglesOf(const double *m, int order, double c0)
{
    const auto el = [m](int r, int c) { return m[3 * r + c]; };
    Angles x { 0.0, 0.0, 0.0 };
    int lock = 0;
    switch (order) {
    case 0:
        lock = RotMatrix::unitSign(el(2, 1));
        if (lock == 1) {
            x = { wrapPi(std::atan2(el(0, 2), el(0, 0)) + c0), HalfPi, c0 };
        } else if (lock == -1) {
            x = { wrapPi(std::atan2(el(0, 2), el(0, 0)) - c0), -HalfPi, c0 };
        } else {
            x.a = std::atan2(-el(2, 0), el(2, 2));
            x.c = wrap2Pi(std::atan2(el(0, 1), el(1, 1)));
            x.b = std::atan2(el(2, 1), std::cos(x.a) * el(2, 2) - std::sin(x.a) * el(2, 0));
        }
        break;
    case 1:
        lock = RotMatrix::unitSign(el(2, 0));
        if (lock == 1) {
            x = { -HalfPi, wrapPi(std::atan2(-el(0, 1), el(1, 1)) + c0), c0 };
        } else if (lock == -1) {
            x = { HalfPi, wrapPi(std::atan2(el(0, 1), el(1, 1)) - c0), c0 };
        } else {
            x.b = std::atan2(el(2, 1), el(2, 2));
            x.c = wrap2Pi(std::atan2(-el(1, 0), el(0, 0)));
            x.a = std::atan2(-el(2, 0), std::cos(x.b) * el(2, 2) + std::sin(x.b) * el(2, 1));
        }
        break;
    case 2:
        lock = RotMatrix::unitSign(el(1, 2));
        if (lock == 1) {
            x = { wrapPi(std::atan2(-el(0, 1), el(0, 0)) + c0), -HalfPi, c0 };
        } else if (lock == -1) {
            x = { wrapPi(std::atan2(el(0, 1), el(0, 0)) - c0), HalfPi, c0 };
        } else {
            x.a = std::atan2(el(0, 2), el(2, 2));
            x.c = wrap2Pi(std::atan2(-el(1, 0), el(1, 1)));
            x.b = std::atan2(-el(1, 2), std::cos(x.a) * el(2, 2) + std::sin(x.a) * el(0, 2));
        }
        break;
    default:
        lock = RotMatrix::unitSign(el(0, 2));
        if (lock == 1) {
            x = { HalfPi, wrapPi(std::atan2(el(2, 1), el(1, 1)) + c0), c0 };
        } else if (lock == -1) {
            x = { -HalfPi, wrapPi(std::atan2(el(2, 1), el(1, 1)) - c0), c0 };
        } else {
            x.b = std::atan2(-el(1, 2), el(2, 2));
            x.c = wrap2Pi(std::atan2(el(0, 1), el(0, 0)));
            x.a = std::atan2(el(0, 2), std::cos(x.b) * el(2, 2) - std::sin(x.b) * el(1, 2));
        }
        break;
    }
    return x;
}

// True when the alternate value lies more than the margin closer to ref.
bool alternateIsCloser(double value, double alternate, double ref)
{
    return std::fabs(wrapPi(value - ref)) - std::fabs(wrapPi(alternate - ref)) > AlternateMargin;
}

void extractAngles(const double *m, double &a, double &b, double &c, const double *refA,
    const double *refB, const double *refC, int order, bool radians)
{
    if (!isValidOrder(order))
        return;
    const double toRad = radians ? 1.0 : DegToRad;
    const double c0 = c * toRad;
    Angles x = anglesOf(m, order, c0);
    const Angles alt = alternateOf(x, order);
    bool useAlternate = false;
    if (refA)
        useAlternate = alternateIsCloser(x.a, alt.a, *refA * toRad);
    else if (refB)
        useAlternate = alternateIsCloser(x.b, alt.b, *refB * toRad);
    else if (refC)
        useAlternate = alternateIsCloser(x.c, alt.c, *refC * toRad);
    if (useAlternate)
        x = alt;
    const double fromRad = radians ? 1.0 : RadToDeg;
    a = x.a * fromRad;
    b = x.b * fromRad;
    c = x.c * fromRad;
}

} // namespace

Matrix::~Matrix() = default;

RotMatrix::RotMatrix()
{
    identity3x3(m_m);
}

RotMatrix::RotMatrix(double a, double b, double c, int order, bool radians)
{
    identity3x3(m_m);
    fromAngles(a, b, c, order, radians);
}

RotMatrix::RotMatrix(const RotMatrix &other)
    : Matrix()
{
    copy3x3(m_m, other.m_m);
}

RotMatrix &RotMatrix::operator=(const RotMatrix &other)
{
    copy3x3(m_m, other.m_m);
    return *this;
}

RotMatrix::~RotMatrix() = default;

void RotMatrix::fromAngles(double a, double b, double c, int order, bool radians)
{
    if (!isValidOrder(order))
        return;
    if (!radians) {
        a *= DegToRad;
        b *= DegToRad;
        c *= DegToRad;
    }
    const double sA = std::sin(a), cA = std::cos(a);
    const double sB = std::sin(b), cB = std::cos(b);
    const double sC = std::sin(c), cC = std::cos(c);
    double *m = m_m;
    switch (order) {
    case 0:
        m[0] = sC * sB * sA + cC * cA;
        m[1] = sC * cB;
        m[2] = cC * sA - sC * sB * cA;
        m[3] = cC * sB * sA - sC * cA;
        m[4] = cC * cB;
        m[5] = -sC * sA - cC * sB * cA;
        m[6] = -cB * sA;
        m[7] = sB;
        m[8] = cB * cA;
        break;
    case 1:
        m[0] = cC * cA;
        m[1] = cC * sA * sB + sC * cB;
        m[2] = cC * sA * cB - sC * sB;
        m[3] = -sC * cA;
        m[4] = cC * cB - sC * sA * sB;
        m[5] = -cC * sB - sC * sA * cB;
        m[6] = -sA;
        m[7] = sB * cA;
        m[8] = cB * cA;
        break;
    case 2:
        m[0] = cC * cA - sB * sA * sC;
        m[1] = sB * sA * cC + sC * cA;
        m[2] = cB * sA;
        m[3] = -sC * cB;
        m[4] = cC * cB;
        m[5] = -sB;
        m[6] = -cC * sA - sB * cA * sC;
        m[7] = sB * cA * cC - sC * sA;
        m[8] = cB * cA;
        break;
    default:
        m[0] = cC * cA;
        m[1] = sC * cA;
        m[2] = sA;
        m[3] = sB * sA * cC - sC * cB;
        m[4] = sB * sA * sC + cC * cB;
        m[5] = -sB * cA;
        m[6] = -sC * sB - cB * sA * cC;
        m[7] = cC * sB - cB * sA * sC;
        m[8] = cB * cA;
        break;
    }
}

void RotMatrix::fromAnglesTransposed(double a, double b, double c, int order, bool radians)
{
    if (!isValidOrder(order))
        return;
    fromAngles(a, b, c, order, radians);
    transpose3x3(m_m);
}

void RotMatrix::angleDerivative(
    int angleIndex, double a, double b, double c, int order, bool radians)
{
    if (!isValidOrder(order) || angleIndex < PitchIndex || angleIndex > HeadingIndex)
        return;
    const double toRad = radians ? 1.0 : DegToRad;
    derivative(m_m, angleIndex, a * toRad, b * toRad, c * toRad, order);
}

void RotMatrix::angleDerivativeTransposed(
    int angleIndex, double a, double b, double c, int order, bool radians)
{
    if (!isValidOrder(order) || angleIndex < PitchIndex || angleIndex > HeadingIndex)
        return;
    angleDerivative(angleIndex, a, b, c, order, radians);
    transpose3x3(m_m);
}

void RotMatrix::toAngles(double &a, double &b, double &c, const double *refA, const double *refB,
    const double *refC, int order, bool radians) const
{
    extractAngles(m_m, a, b, c, refA, refB, refC, order, radians);
}

void RotMatrix::toAngles(double &a, double &b, double &c, int order, bool radians) const
{
    extractAngles(m_m, a, b, c, nullptr, nullptr, nullptr, order, radians);
}

void RotMatrix::toAngles(
    double &a, double &b, double &c, const double *refC, int order, bool radians) const
{
    extractAngles(m_m, a, b, c, nullptr, nullptr, refC, order, radians);
}

void RotMatrix::toAnglesTransposed(double &a, double &b, double &c, const double *refA,
    const double *refB, const double *refC, int order, bool radians) const
{
    double t[9];
    transposed3x3(t, m_m);
    extractAngles(t, a, b, c, refA, refB, refC, order, radians);
}

void RotMatrix::toAnglesTransposed(double &a, double &b, double &c, int order, bool radians) const
{
    toAnglesTransposed(a, b, c, nullptr, nullptr, nullptr, order, radians);
}

void RotMatrix::toAnglesTransposed(
    double &a, double &b, double &c, const double *refC, int order, bool radians) const
{
    toAnglesTransposed(a, b, c, nullptr, nullptr, refC, order, radians);
}

void RotMatrix::rotatePoint(Point3D &p) const
{
    rotateXyz(p.x, p.y, p.z);
}

void RotMatrix::rotateXyz(double &x, double &y, double &z) const
{
    const double x0 = x, y0 = y, z0 = z;
    x = m_m[0] * x0 + m_m[1] * y0 + m_m[2] * z0;
    y = m_m[3] * x0 + m_m[4] * y0 + m_m[5] * z0;
    z = m_m[6] * x0 + m_m[7] * y0 + m_m[8] * z0;
}

void RotMatrix::rotateByAngles(
    RotMatrix &matrix, Point3D &p, double a, double b, double c, int order, bool radians)
{
    rotateByAngles(matrix, p.x, p.y, p.z, a, b, c, order, radians);
}

void RotMatrix::rotateByAngles(RotMatrix &matrix, double &x, double &y, double &z, double a,
    double b, double c, int order, bool radians)
{
    matrix.fromAngles(a, b, c, order, radians);
    matrix.rotateXyz(x, y, z);
}

void RotMatrix::rotateByAnglesInverse(
    RotMatrix &matrix, Point3D &p, double a, double b, double c, int order, bool radians)
{
    rotateByAnglesInverse(matrix, p.x, p.y, p.z, a, b, c, order, radians);
}

void RotMatrix::rotateByAnglesInverse(RotMatrix &matrix, double &x, double &y, double &z, double a,
    double b, double c, int order, bool radians)
{
    matrix.fromAngles(a, b, c, order, radians);
    transpose3x3(matrix.m_m);
    matrix.rotateXyz(x, y, z);
}

void RotMatrix::downAxisAngles(double &nadir, double &azimuth, bool radians) const
{
    double x = 0.0, y = 0.0, z = -1.0;
    rotateXyz(x, y, z);
    // Rounding may carry the cosine a hair beyond 1.
    nadir = wrapToRange(std::acos(std::clamp(-z, -1.0, 1.0)), -Pi, Pi);
    azimuth = normalizeAngle2Pi(std::atan2(x, y));
    if (!radians) {
        nadir *= RadToDeg;
        azimuth *= RadToDeg;
    }
}

void RotMatrix::convertAngleOrder(double &a, double &b, double &c, const double *refA,
    const double *refB, const double *refC, int sourceOrder, int targetOrder, bool radians)
{
    if (sourceOrder == targetOrder || !isValidOrder(sourceOrder) || !isValidOrder(targetOrder))
        return;
    const RotMatrix m(a, b, c, sourceOrder, radians);
    m.toAngles(a, b, c, refA, refB, refC, targetOrder, radians);
}

void RotMatrix::convertAngleOrder(
    double &a, double &b, double &c, int sourceOrder, int targetOrder, bool radians)
{
    convertAngleOrder(a, b, c, nullptr, nullptr, nullptr, sourceOrder, targetOrder, radians);
}

void RotMatrix::convertAngleOrder(double &a, double &b, double &c, const double *refC,
    int sourceOrder, int targetOrder, bool radians)
{
    convertAngleOrder(a, b, c, nullptr, nullptr, refC, sourceOrder, targetOrder, radians);
}

void RotMatrix::convertTiltOrder(
    double &a, double &b, double &c, int sourceOrder, int targetOrder, bool radians)
{
    const bool zeroToOne = sourceOrder == 0 && targetOrder == 1;
    const bool oneToZero = sourceOrder == 1 && targetOrder == 0;
    if (!zeroToOne && !oneToZero)
        return;
    const double toRad = radians ? 1.0 : DegToRad;
    const double ra = a * toRad;
    const double rb = b * toRad;
    const double sA = std::sin(ra), cA = std::cos(ra);
    const double sB = std::sin(rb), cB = std::cos(rb);
    const bool cosAOk = std::fabs(cA) >= QuarterTurnTolerance;
    const bool cosBOk = std::fabs(cB) >= QuarterTurnTolerance;
    double na = 0.0;
    double nb = 0.0;
    if (zeroToOne) {
        if (cosAOk && cosBOk) {
            // Roll from its sine and a non-negative cosine: scaling both
            // arguments by cos B' would reverse the vertical when cos B' < 0.
            nb = std::atan2(sB, cB * cA);
            na = std::atan2(cB * sA, std::hypot(sB, cB * cA));
        } else if (!cosAOk) {
            nb = HalfPi;
            na = sA > 0.0 ? HalfPi - rb : rb - HalfPi;
        } else {
            na = 0.0;
            nb = sB > 0.0 ? HalfPi : -HalfPi;
        }
    } else {
        if (cosAOk && cosBOk) {
            na = std::atan2(sA, cB * cA);
            nb = std::atan2(cA * sB, std::hypot(sA, cB * cA));
        } else if (!cosBOk) {
            na = HalfPi;
            nb = sB > 0.0 ? HalfPi - ra : ra - HalfPi;
        } else {
            nb = 0.0;
            na = sA > 0.0 ? HalfPi : -HalfPi;
        }
    }
    const double fromRad = radians ? 1.0 : RadToDeg;
    if (std::fabs(na) > HalfPi) {
        // The alternate solution turns the heading too; convert it only then,
        // so that an unchanged heading keeps its exact value.
        double nc = c * toRad;
        limitFirstAngle(na, nb, nc, targetOrder);
        c = nc * fromRad;
    }
    a = na * fromRad;
    b = nb * fromRad;
}

void RotMatrix::wrapDegrees360(double &degrees)
{
    if (degrees < 0.0 || degrees >= 360.0)
        degrees -= std::floor(degrees / 360.0) * 360.0;
}

void RotMatrix::wrapDegrees180(double &degrees)
{
    if (degrees <= -180.0 || degrees > 180.0)
        degrees -= std::floor((degrees + 180.0) / 360.0) * 360.0;
}

void RotMatrix::wrapRadiansPi(double &radians)
{
    if (radians <= -Pi || radians > Pi)
        radians -= std::floor((radians + Pi) / TwoPi) * TwoPi;
}

void RotMatrix::wrapRadians2Pi(double &radians)
{
    if (radians < 0.0 || radians >= TwoPi)
        radians -= std::floor(radians / TwoPi) * TwoPi;
}

void RotMatrix::wrapTiltAngle(double &angle, bool radians)
{
    if (radians)
        wrapRadiansPi(angle);
    else
        wrapDegrees180(angle);
}

void RotMatrix::wrapAngleByIndex(int angleIndex, double &angle, bool radians)
{
    if (angleIndex == HeadingIndex) {
        if (radians)
            wrapRadians2Pi(angle);
        else
            wrapDegrees360(angle);
    } else {
        wrapTiltAngle(angle, radians);
    }
}

void RotMatrix::wrapAllHalfTurn(double &a, double &b, double &c, bool radians)
{
    wrapTiltAngle(a, radians);
    wrapTiltAngle(b, radians);
    wrapTiltAngle(c, radians);
}

void RotMatrix::wrapAngles(double &a, double &b, double &c, bool radians)
{
    wrapTiltAngle(a, radians);
    wrapTiltAngle(b, radians);
    wrapAngleByIndex(HeadingIndex, c, radians);
}

double RotMatrix::alternateFirst(double a, int order)
{
    const bool negate = order == 1 || order == 3;
    return wrapPi(negate ? -(a + Pi) : a + Pi);
}

double RotMatrix::alternateSecond(double b, int order)
{
    const bool negate = order == 0 || order == 2;
    return wrapPi(negate ? -(b + Pi) : b + Pi);
}

double RotMatrix::alternateThird(double c, int /*order*/)
{
    return wrap2Pi(c + Pi);
}

void RotMatrix::limitFirstAngle(double &a, double &b, double &c, int order)
{
    if (std::fabs(a) > HalfPi) {
        const Angles alt = alternateOf({ a, b, c }, order);
        a = alt.a;
        b = alt.b;
        c = alt.c;
    }
}

void RotMatrix::limitSecondAngle(double &a, double &b, double &c, int order)
{
    if (std::fabs(b) > HalfPi) {
        const Angles alt = alternateOf({ a, b, c }, order);
        a = alt.a;
        b = alt.b;
        c = alt.c;
    }
}

int RotMatrix::unitSign(double x)
{
    const double eps = gimbalEpsilon();
    if (std::fabs(x - 1.0) < eps)
        return 1;
    if (std::fabs(x + 1.0) < eps)
        return -1;
    return 0;
}

int RotMatrix::quarterTurnSign(double x)
{
    if (std::fabs(x - HalfPi) < QuarterTurnTolerance)
        return 1;
    if (std::fabs(x + HalfPi) < QuarterTurnTolerance)
        return -1;
    return 0;
}

} // namespace Tvl::Math

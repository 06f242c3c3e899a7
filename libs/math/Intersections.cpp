#include "math/Intersections.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

namespace {

constexpr double angleTolerance = 1e-10;

int sign(double value)
{
    return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0);
}

double cross(double ux, double uy, double vx, double vy)
{
    return ux * vy - uy * vx;
}

// 0 for bearings that are the same line direction, either way round, at any
// count of whole turns.
double foldedTo180(double degrees)
{
    return std::fmod(std::fabs(degrees), 180.0);
}

bool isMultipleOf180(double degrees)
{
    const double folded = foldedTo180(degrees);
    return folded < angleTolerance || std::fabs(180.0 - folded) < angleTolerance;
}

double slope(double bearing)
{
    return std::tan((90.0 - bearing) * DegToRad);
}

bool strictlyBetween(double value, double a, double b)
{
    return (a < value && value < b) || (b < value && value < a);
}

bool between(double value, double a, double b)
{
    return (a <= value && value <= b) || (b <= value && value <= a);
}

// Tested on the coordinate along which the segment runs furthest, so that
// segments parallel to an axis are bounded too.
bool strictlyInsideSegment(double x, double y, double x1, double y1, double x2, double y2)
{
    if (std::fabs(x2 - x1) >= std::fabs(y2 - y1))
        return strictlyBetween(x, x1, x2);
    return strictlyBetween(y, y1, y2);
}

bool samePoint(double x1, double y1, double x2, double y2)
{
    return x1 == x2 && y1 == y2;
}

} // namespace

int sideOfLine(double x1, double y1, double x2, double y2, double px, double py)
{
    return sign((x2 - x1) * (py - y1) - (px - x1) * (y2 - y1));
}

int sideOfLineTolerant(double x1, double y1, double x2, double y2, double px, double py)
{
    const double v = (y2 - y1) * (px - x1) - (x2 - x1) * (py - y1);
    if (v < -1e-10)
        return -1;
    if (v > 1e-10)
        return 1;
    return 0;
}

double projectionParameter(double x1, double y1, double x2, double y2, double px, double py)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double lengthSquared = dx * dx + dy * dy;
    double t = (px - x1) * dx + (py - y1) * dy;
    if (lengthSquared != 0.0)
        t /= lengthSquared;
    if (std::fabs(t) < 1e-10)
        return 0.0;
    if (std::fabs(1.0 - t) < 1e-10)
        return 1.0;
    return t;
}

double signedOffsetFromLine(double x1, double y1, double x2, double y2, double px, double py)
{
    const double lineLength = hypot2D(x2 - x1, y2 - y1);
    const double pointDistance = hypot2D(px - x1, py - y1);
    if (lineLength == 0.0 || pointDistance == 0.0)
        return 0.0;
    // Rounding can push the cosine of a point on the line just past 1.
    const double cosine = std::clamp(
        ((x2 - x1) * (px - x1) + (y2 - y1) * (py - y1)) / (lineLength * pointDistance), -1.0, 1.0);
    const double offset = std::sin(std::acos(cosine)) * pointDistance;
    const double turn = normalizeAngle360(
        bearingDeg(x1, y1, px, py, 0.0, true) - bearingDeg(x1, y1, x2, y2, 0.0, true));
    return turn > 180.0 ? -offset : offset;
}

bool isPointInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
    double cy, bool strict)
{
    const int s1 = sign(cross(bx - ax, by - ay, px - ax, py - ay));
    const int s2 = sign(cross(cx - bx, cy - by, px - bx, py - by));
    const int s3 = sign(cross(ax - cx, ay - cy, px - cx, py - cy));
    if (s1 == s2 && s2 == s3)
        return true;
    if (strict)
        return false;
    const int zeros = (s1 == 0) + (s2 == 0) + (s3 == 0);
    if (zeros == 2)
        return true; // a vertex
    if (zeros == 1) // on an edge when the other two agree
        return s1 == 0 ? s2 == s3 : (s2 == 0 ? s1 == s3 : s1 == s2);
    return false;
}

bool isAngleBetween(const double &reference, const double &angle1, const double &angle2)
{
    const double d1 = angleDifference(angle1, reference);
    const double d2 = angleDifference(angle2, reference);
    const double lo = std::min(d1, d2);
    const double hi = std::max(d1, d2);
    return lo < 0.0 && hi > 0.0 && std::fabs(hi) + std::fabs(lo) < 180.0;
}

bool isAngleInSector(const double &angle, const double &centre, const double &width)
{
    const double d1 = angleDifference(centre - width * 0.5, angle);
    const double d2 = angleDifference(centre + width * 0.5, angle);
    const double lo = std::min(d1, d2);
    const double hi = std::max(d1, d2);
    return lo < 0.0 && hi > 0.0 && std::fabs(hi) + std::fabs(lo) < 180.0;
}

bool intersectBearings(double x1, double y1, double bearing1, double x2, double y2, double bearing2,
    double &x, double &y)
{
    x = 0.0;
    y = 0.0;
    // Parallel lines are caught at any whole number of turns (10 and 370 too).
    if (isMultipleOf180(bearing1 - bearing2))
        return false;

    if (isMultipleOf180(bearing1)) {
        const double m2 = slope(bearing2);
        x = x1;
        y = m2 * x1 + y2 - m2 * x2;
    } else if (isMultipleOf180(bearing2)) {
        const double m1 = slope(bearing1);
        x = x2;
        y = m1 * x2 + y1 - m1 * x1;
    } else {
        // Along direction vectors rather than slopes: near north-south a slope
        // is huge and multiplying it back loses the northing.
        const double ux = std::sin(bearing1 * DegToRad);
        const double uy = std::cos(bearing1 * DegToRad);
        const double vx = std::sin(bearing2 * DegToRad);
        const double vy = std::cos(bearing2 * DegToRad);
        const double t = cross(x2 - x1, y2 - y1, vx, vy) / cross(ux, uy, vx, vy);
        x = x1 + t * ux;
        y = y1 + t * uy;
    }
    return true;
}

bool intersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
    double y4, double &x, double &y)
{
    x = 0.0;
    y = 0.0;
    const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (std::fabs(d) < 1e-6)
        return false;
    const double t = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / d;
    x = x1 + t * (x2 - x1);
    y = y1 + t * (y2 - y1);
    return true;
}

bool intersectLinesThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3,
    double x4, double y4, double *x, double *y)
{
    if (x)
        *x = 0.0;
    if (y)
        *y = 0.0;
    // Two equal points give no direction, and bearing 0 would be a guess.
    if (samePoint(x1, y1, x2, y2) || samePoint(x3, y3, x4, y4))
        return false;
    double ix = 0.0;
    double iy = 0.0;
    if (!intersectBearings(x1, y1, bearingDeg(x1, y1, x2, y2, 0.0, true), x3, y3,
            bearingDeg(x3, y3, x4, y4, 0.0, true), ix, iy))
        return false;
    if (x)
        *x = ix;
    if (y)
        *y = iy;
    return true;
}

bool intersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
    double y4, double *x, double *y)
{
    if (x)
        *x = 0.0;
    if (y)
        *y = 0.0;
    double ix = 0.0;
    double iy = 0.0;
    if (!intersectLinesThroughPoints(x1, y1, x2, y2, x3, y3, x4, y4, &ix, &iy))
        return false;
    if (!strictlyInsideSegment(ix, iy, x1, y1, x2, y2)
        || !strictlyInsideSegment(ix, iy, x3, y3, x4, y4))
        return false;
    if (x)
        *x = ix;
    if (y)
        *y = iy;
    return true;
}

bool intersectLineWithSegment(double x1, double y1, double x2, double y2, double x3, double y3,
    double x4, double y4, double &x, double &y, bool &eastward)
{
    x = 0.0;
    y = 0.0;
    eastward = true;
    const double b1 = bearingDeg(x1, y1, x2, y2, 0.0, true);
    const double b2 = bearingDeg(x3, y3, x4, y4, 0.0, true);
    double ix = 0.0;
    double iy = 0.0;
    if (!intersectBearings(x3, y3, b2, x1, y1, b1, ix, iy))
        return false;
    eastward = b1 >= 0.0 && b1 <= 180.0;
    // A segment running north or south is bounded by its northings, not by
    // its one easting.
    const bool inside
        = std::fabs(x2 - x1) >= std::fabs(y2 - y1) ? between(ix, x1, x2) : between(iy, y1, y2);
    if (!inside)
        return false;
    x = ix;
    y = iy;
    return true;
}

int intersectLineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r,
    double *ix1, double *iy1, double *ix2, double *iy2)
{
    double points[4] = { 0.0, 0.0, 0.0, 0.0 };
    int found = 0;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Relative to the centre: grid coordinates squared would drown a small circle.
    const double ex = x1 - cx;
    const double ey = y1 - cy;
    const double a = dx * dx + dy * dy;
    if (a > 0.0) { // two equal points give no line
        const double b = 2.0 * (ex * dx + ey * dy);
        const double k = ex * ex + ey * ey - r * r;
        const double delta = b * b - 4.0 * a * k;
        if (delta == 0.0) {
            const double t = -b / (2.0 * a);
            points[0] = x1 + t * dx;
            points[1] = y1 + t * dy;
            found = 1;
        } else if (delta > 0.0) {
            const double root = std::sqrt(delta);
            const double tPlus = (-b + root) / (2.0 * a);
            const double tMinus = (-b - root) / (2.0 * a);
            points[0] = x1 + tPlus * dx;
            points[1] = y1 + tPlus * dy;
            points[2] = x1 + tMinus * dx;
            points[3] = y1 + tMinus * dy;
            found = 2;
        }
    }
    double *outputs[4] = { ix1, iy1, ix2, iy2 };
    for (int i = 0; i < 4; ++i) {
        if (outputs[i])
            *outputs[i] = points[i];
    }
    return found;
}

double circumcircle(
    double x1, double y1, double x2, double y2, double x3, double y3, double &cx, double &cy)
{
    // Worked relative to the first point: squares of grid coordinates lose
    // the centimetres.
    const double bx = x2 - x1;
    const double by = y2 - y1;
    const double qx = x3 - x1;
    const double qy = y3 - y1;
    const double g = qy * bx - by * qx;
    if (std::fabs(g) <= 1e-10)
        return -1.0;
    const double s2 = bx * bx + by * by;
    const double s3 = qx * qx + qy * qy;
    const double ux = -0.5 / g * ((-qy) * s2 + by * s3);
    const double uy = 0.5 / g * (-qx * s2 + bx * s3);
    cx = x1 + ux;
    cy = y1 + uy;
    return std::sqrt(std::fabs(ux * ux + uy * uy));
}

double closestPointOfApproach(double x1, double y1, double speed1, double course1, double x2,
    double y2, double speed2, double course2, double &time, double &distance, double &cpaX1,
    double &cpaY1, double &cpaX2, double &cpaY2)
{
    const double v1x = speed1 * std::sin(course1 * DegToRad);
    const double v1y = speed1 * std::cos(course1 * DegToRad);
    const double v2x = speed2 * std::sin(course2 * DegToRad);
    const double v2y = speed2 * std::cos(course2 * DegToRad);
    const double wx = v1x - v2x;
    const double wy = v1y - v2y;
    const double w = wx * wx + wy * wy;
    time = w < 1e-6 ? 0.0 : -((x1 - x2) * wx + (y1 - y2) * wy) / w;
    cpaX1 = x1 + v1x * time;
    cpaY1 = y1 + v1y * time;
    cpaX2 = x2 + v2x * time;
    cpaY2 = y2 + v2y * time;
    distance = hypot2D(cpaX2 - cpaX1, cpaY2 - cpaY1);
    return time;
}

} // namespace Tvl::Math

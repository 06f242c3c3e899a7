#include "math/ArcGeometry.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

namespace {

double bearing(double x1, double y1, double x2, double y2)
{
    return bearingDeg(x1, y1, x2, y2, 0.0, true);
}

void addStarboard(double &x, double &y, double starboard, double heading)
{
    const double h = heading * DegToRad;
    x += starboard * std::cos(h);
    y -= starboard * std::sin(h);
}

} // namespace

double arcChord(
    double length, double heading1, double heading2, double &chord, double &chordBearing)
{
    const double raw = heading2 - heading1;
    const double d = headingDifference(heading2, heading1);
    chord = length * sinc(d * DegToRad * 0.5, false);
    double mean = (heading1 + heading2) * 0.5;
    if (raw > 180.0 || raw < -180.0)
        mean -= 180.0;
    chordBearing = normalizeAngle360(mean);
    return chord;
}

void arcStep(
    double x, double y, double length, double heading1, double heading2, double &outX, double &outY)
{
    double chord = 0.0;
    double b = 0.0;
    arcChord(length, heading1, heading2, chord, b);
    outX = x + chord * std::sin(b * DegToRad);
    outY = y + chord * std::cos(b * DegToRad);
}

void arcStepWithOffset(double x, double y, double starboard, double length, double heading1,
    double heading2, double &outX, double &outY)
{
    arcStep(x, y, length, heading1, heading2, outX, outY);
    addStarboard(outX, outY, starboard, heading2);
}

void arcStepBetweenOffsets(double x, double y, double starboard1, double station1,
    double starboard2, double station2, double heading1, double heading2, double &outX,
    double &outY)
{
    arcStep(x, y, station2 - station1, heading1, heading2, outX, outY);
    addStarboard(outX, outY, -starboard1, heading1);
    addStarboard(outX, outY, starboard2, heading2);
}

void arcCentre(double x1, double y1, double x2, double y2, double radius, double &cx, double &cy)
{
    const double beta = bearingRad(x1, y1, x2, y2, 0.0, true);
    const double chord = hypot2D(x2 - x1, y2 - y1);
    const double r = std::fabs(radius);
    const double half = std::acos(chord / (2.0 * r));
    const double gamma = radius > 0.0 ? beta + half : beta - half;
    cx = x1 + r * std::sin(gamma);
    cy = y1 + r * std::cos(gamma);
}

bool arcBearings(
    double x1, double y1, double x2, double y2, double cx, double cy, double &start, double &end)
{
    start = bearing(cx, cy, x1, y1);
    const double b = bearing(cx, cy, x2, y2);
    end = b < start ? b + 360.0 : b;
    bool exchanged = false;
    if (end - start > 180.0) {
        std::swap(start, end);
        exchanged = true;
    }
    if (end < start)
        end += 360.0;
    return exchanged;
}

double arcAngleStep(
    double start, double end, const double &radius, int minimumCount, double maximumPieceLength)
{
    double d = normalizeAngle360(end - start);
    if (d < 1e-4)
        d = 360.0;
    // A piece length of 0 or less counts no pieces, and the count is kept
    // within an int; the divisor is at least 1.
    const double pieces = std::floor(std::fabs(d / 360.0 * TwoPi * radius) / maximumPieceLength);
    const int n = maximumPieceLength > 0.0 && pieces >= 0.0 ? int(std::min(pieces, 1e9)) : 0;
    const double step = d / std::max({ minimumCount, n, 1 });
    return step < 0.1 ? 0.1 : step;
}

double stationAndOffset(double x1, double y1, double x2, double y2, double radius, double px,
    double py, double &station, double &remaining, double &offset, double &length,
    double &direction)
{
    station = remaining = offset = length = direction = 0.0;
    if (radius == 0.0) {
        length = hypot2D(x2 - x1, y2 - y1);
        direction = bearing(x1, y1, x2, y2);
        const double f = hypot2D(px - x1, py - y1);
        if (length != 0.0 && f != 0.0) {
            const double c = std::clamp(
                ((px - x1) * (x2 - x1) + (py - y1) * (y2 - y1)) / (length * f), -1.0, 1.0);
            station = c * f;
            remaining = length - station;
            offset = std::sin(std::acos(c)) * f;
            if (normalizeAngle360(bearing(x1, y1, px, py) - direction) > 180.0)
                offset = -offset;
        }
        return station;
    }

    const double tangent = bearingRad(x1, y1, x2, y2, radius, true);
    const double toCentre = radius >= 0.0 ? tangent + Pi / 2.0 : tangent - Pi / 2.0;
    const double r = std::fabs(radius);
    const double cx = x1 + r * std::sin(toCentre);
    const double cy = y1 + r * std::cos(toCentre);
    const double h = hypot2D(px - cx, py - cy);
    offset = radius > 0.0 ? radius - h : h + radius;
    const double a = bearing(cx, cy, x1, y1);
    const double l = bearing(cx, cy, px, py);
    const double f = bearing(cx, cy, x2, y2);
    const double m = normalizeAngle360(f - a);
    double fraction = 0.0;
    if (m <= 180.0) {
        length = radius * TwoPi * m / 360.0;
        fraction = normalizeAngle360(l - a) / m;
        direction = l + 90.0;
    } else {
        length = -radius * TwoPi * (360.0 - m) / 360.0;
        fraction = normalizeAngle360(a - l) / (360.0 - m);
        direction = l - 90.0;
    }
    station = fraction * length;
    direction = normalizeAngle360(direction);
    remaining = length - station;
    return station;
}

double pointAtStation(double station, double x1, double y1, double station1, double x2, double y2,
    double station2, double radius, double &x, double &y)
{
    const bool reversed = station1 > station2;
    if (reversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(station1, station2);
        radius = -radius;
    }
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double chord = hypot2D(dx, dy);
    const double beta = std::atan2(dx, dy);
    double direction = beta;
    if (radius == 0.0) {
        const double length = station1 < station2 ? station2 - station1 : chord;
        const double fraction = length > 0.0 ? (station - station1) / length : 0.0;
        x = x1 + fraction * dx;
        y = y1 + fraction * dy;
    } else {
        const double r = std::fabs(radius);
        const double alpha = std::acos((chord / 2.0) / r);
        if (station == station1) {
            x = x1;
            y = y1;
            direction = radius > 0.0 ? beta + alpha - Pi / 2.0 : beta - alpha + Pi / 2.0;
        } else {
            const double u = station1 < station2 ? std::asin((chord / 2.0) / radius) * 2.0 * radius
                    * (station - station1) / (station2 - station1)
                                                 : (station - station1) * 1000.0;
            const double v = std::sin(u * 0.5 / radius) * 2.0 * radius;
            const double alpha2 = std::acos((v / 2.0) / r);
            const double toPoint = radius > 0.0 ? beta + (alpha - alpha2) : beta - (alpha - alpha2);
            x = x1 + v * std::sin(toPoint);
            y = y1 + v * std::cos(toPoint);
            const double gamma = std::atan2(x2 - x, y2 - y);
            const double alpha3 = std::acos((hypot2D(x2 - x, y2 - y) / 2.0) / r);
            direction = radius > 0.0 ? alpha3 + gamma - Pi / 2.0 : gamma - alpha3 + Pi / 2.0;
        }
    }
    if (reversed)
        direction = direction < Pi ? direction + Pi : direction - Pi;
    return direction;
}

double vertexBisector(
    double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    if (x3 != x2 || y3 != y2)
        return -1.0;
    const double l = bearing(x3, y3, x4, y4);
    const double r = normalizeAngle360(bearing(x1, y1, x2, y2) + 180.0);
    const double m = (r + l) / 2.0;
    return normalizeAngle360(m - l) < 180.0 ? m : normalizeAngle360(m + 180.0);
}

bool isBearingOrdered(
    int quadrantCode, double x0, double y0, double x1, double y1, double x2, double y2)
{
    const double b1 = bearing(x0, y0, x1, y1);
    const double b2 = bearing(x0, y0, x2, y2);
    switch (quadrantCode) {
    case 1:
    case 4:
        return b1 >= b2;
    case 2:
    case 3:
        return b1 <= b2;
    default:
        return true;
    }
}

bool arcPointTowardLine(double radius, double bearingA, double bearingB, double cx, double cy,
    double x1, double y1, double x2, double y2, double &x, double &y, int &quadrantCode)
{
    x = 0.0;
    y = 0.0;
    quadrantCode = 1;
    const double l = bearing(x1, y1, x2, y2);
    const double m = bearing(cx, cy, x1, y1);
    const double o = bearing(cx, cy, x2, y2);
    const auto onArcAt = [&](double b) { polarOffset(cx, cy, radius, b, x, y); };
    if (bearingA == l || bearingA == l + 180.0) {
        onArcAt(bearingA);
        return true;
    }
    if (bearingB == l || bearingB == l + 180.0) {
        onArcAt(bearingB);
        return true;
    }

    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    polarOffset(cx, cy, radius, bearingA, ax, ay);
    polarOffset(cx, cy, radius, bearingB, bx, by);
    if (ax < bx)
        quadrantCode = ay > by ? 2 : 1;
    else
        quadrantCode = ay <= by ? 4 : 3;

    const bool alongLine = m == l && o == l;
    const bool againstLine = m == l + 180.0 && o == l + 180.0;
    if (!alongLine && !againstLine)
        return false;
    if (againstLine)
        onArcAt(m);
    const double endX = quadrantCode <= 2 ? ax : bx;
    const bool below = cx < endX;
    const bool firstForm = (quadrantCode == 1 || quadrantCode == 4) ? below : !below;
    const bool holds = firstForm ? (bearingA > m && m > bearingB) : (bearingA < m && m < bearingB);
    if (!holds)
        return false;
    onArcAt(m);
    return true;
}

} // namespace Tvl::Math

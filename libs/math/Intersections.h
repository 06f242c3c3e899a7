#pragma once

// Where lines, bearings, segments and circles meet on a projected grid
// (x easting, y northing), side tests, and the closest point of approach.
// Bearings are grid bearings in degrees clockwise from +y.
namespace Tvl::Math {

// Side tests and projections
// +1 left of the directed line 1->2, -1 right, 0 on it.
int sideOfLine(double x1, double y1, double x2, double y2, double px, double py);
// +1 right of the directed line, -1 left, 0 within 1e-10 of it.
int sideOfLineTolerant(double x1, double y1, double x2, double y2, double px, double py);
// Position of the foot of p along 1->2: 0 at point 1, 1 at point 2; snaps to
// 0 and 1 within 1e-10.
double projectionParameter(double x1, double y1, double x2, double y2, double px, double py);
// Perpendicular distance of p from the line through 1 and 2; positive right.
double signedOffsetFromLine(double x1, double y1, double x2, double y2, double px, double py);
// The boundary counts as inside unless strict; a degenerate triangle holds all points.
bool isPointInTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
    double cy, bool strict);
// Whether the reference lies strictly inside the smaller angle from angle1 to angle2.
bool isAngleBetween(const double &reference, const double &angle1, const double &angle2);
// Edges are outside; a sector of 180 degrees or more holds nothing.
bool isAngleInSector(const double &angle, const double &centre, const double &width);

// Intersections; outputs are zeroed first
// False for parallel or opposite bearings.
bool intersectBearings(double x1, double y1, double bearing1, double x2, double y2, double bearing2,
    double &x, double &y);
// Unbounded lines 1-2 and 3-4; false when nearly parallel.
bool intersectLines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
    double y4, double &x, double &y);
bool intersectLinesThroughPoints(double x1, double y1, double x2, double y2, double x3, double y3,
    double x4, double y4, double *x = nullptr, double *y = nullptr);
// Crossings strictly inside both segments; touching at an end does not count.
bool intersectSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
    double y4, double *x = nullptr, double *y = nullptr);
// The segment 1->2, ends included, met by the unbounded line 3-4; eastward
// tells whether 1->2 runs on a bearing from 0 to 180.
bool intersectLineWithSegment(double x1, double y1, double x2, double y2, double x3, double y3,
    double x4, double y4, double &x, double &y, bool &eastward);
// Number of points where the unbounded line 1-2 meets the circle (0, 1 or 2).
int intersectLineCircle(double x1, double y1, double x2, double y2, double cx, double cy, double r,
    double *ix1 = nullptr, double *iy1 = nullptr, double *ix2 = nullptr, double *iy2 = nullptr);
// Radius of the circle through the three points, -1 (centre untouched) when collinear.
double circumcircle(
    double x1, double y1, double x2, double y2, double x3, double y3, double &cx, double &cy);

// Two objects moving at constant speed (distance per time unit) and course:
// the time of their closest approach (negative when it is past), their
// distance then and their positions then. Returns the time.
double closestPointOfApproach(double x1, double y1, double speed1, double course1, double x2,
    double y2, double speed2, double course2, double &time, double &distance, double &cpaX1,
    double &cpaY1, double &cpaX2, double &cpaY2);

} // namespace Tvl::Math

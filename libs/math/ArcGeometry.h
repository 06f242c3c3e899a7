#pragma once

// Tracks of straight segments and circular arcs on a projected grid. Grid
// bearings in degrees clockwise from +y unless a name says radians; a signed
// radius is positive when the centre lies right of travel (a clockwise turn),
// and starboard offsets are positive to the right.
namespace Tvl::Math {

// Chord of an arc of that length turning from heading1 to heading2; returns the chord.
double arcChord(
    double length, double heading1, double heading2, double &chord, double &chordBearing);
void arcStep(double x, double y, double length, double heading1, double heading2, double &outX,
    double &outY);
void arcStepWithOffset(double x, double y, double starboard, double length, double heading1,
    double heading2, double &outX, double &outY);
// From a point beside the track at one station to a point beside it at another.
void arcStepBetweenOffsets(double x, double y, double starboard1, double station1,
    double starboard2, double station2, double heading1, double heading2, double &outX,
    double &outY);
// NaN when the chord is longer than the diameter.
void arcCentre(double x1, double y1, double x2, double y2, double radius, double &cx, double &cy);
// Clockwise from start to end covers at most 180 degrees; true when the two
// points were exchanged for that. start may exceed 360.
bool arcBearings(
    double x1, double y1, double x2, double y2, double cx, double cy, double &start, double &end);
// Degrees per drawn piece; equal bearings make a full circle.
double arcAngleStep(
    double start, double end, const double &radius, int minimumCount, double maximumPieceLength);
// Straight for radius 0. Returns the station.
double stationAndOffset(double x1, double y1, double x2, double y2, double radius, double px,
    double py, double &station, double &remaining, double &offset, double &length,
    double &direction);
// Returns the direction of travel there in radians.
double pointAtStation(double station, double x1, double y1, double station1, double x2, double y2,
    double station2, double radius, double &x, double &y);
// Bisector at the joint of 1->2 and 3->4, on the right of the outgoing
// segment; -1 when the segments do not join.
double vertexBisector(
    double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
bool isBearingOrdered(
    int quadrantCode, double x0, double y0, double x1, double y1, double x2, double y2);
// The point of the arc between bearings A and B where the line 1-2 meets it.
bool arcPointTowardLine(double radius, double bearingA, double bearingB, double cx, double cy,
    double x1, double y1, double x2, double y2, double &x, double &y, int &quadrantCode);

} // namespace Tvl::Math

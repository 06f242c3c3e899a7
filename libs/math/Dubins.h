#pragma once

#include <cstdint>

// Shortest forward-only paths of bounded curvature between two poses. The
// solver works in mathematical angles: (x, y, theta) with theta in radians
// counter-clockwise from +x.
namespace Tvl::Math {

class PolyLine3D;
struct Point3D;

// Path words, each three pieces of left arc, straight or right arc.
enum DubinsWord : int32_t
{
    LSL = 0,
    LSR = 1,
    RSL = 2,
    RSR = 3,
    RLR = 4,
    LRL = 5
};

// Result codes of the solver.
enum DubinsCode : int
{
    DubinsOk = 0,
    DubinsOutsidePath = 2,
    DubinsBadRadius = 3,
    DubinsNoPath = 4,
};

struct DubinsManoeuvre
{
    double start[3] = { 0.0, 0.0, 0.0 };
    // Piece lengths divided by the radius; arcs in radians of turn.
    double params[3] = { 0.0, 0.0, 0.0 };
    double rho = 0.0;
    int32_t type = LSL;
};

// Called with each sampled configuration; a non-zero result stops the walk.
using DubinsSampleCallback = int (*)(const double configuration[3], double t, void *userData);

int solveShortestManoeuvre(
    DubinsManoeuvre &path, const double start[3], const double end[3], double rho);
// Writes the path only on success.
int solveManoeuvre(
    DubinsManoeuvre &path, const double start[3], const double end[3], double rho, int32_t type);
double manoeuvreLength(const DubinsManoeuvre &path);
// +infinity for an index outside 0..2.
double manoeuvrePieceLength(const DubinsManoeuvre &path, int index);
double manoeuvrePieceParameter(const DubinsManoeuvre &path, int index);
int32_t manoeuvreWord(const DubinsManoeuvre &path);
int manoeuvrePoseAt(const DubinsManoeuvre &path, double t, double configuration[3]);
// A step of 0 or less is refused with DubinsOutsidePath, without calling back.
int manoeuvreSampleEvery(
    const DubinsManoeuvre &path, double step, DubinsSampleCallback callback, void *userData);
int manoeuvreEndPose(const DubinsManoeuvre &path, double configuration[3]);
int manoeuvrePrefix(const DubinsManoeuvre &path, double t, DubinsManoeuvre &prefix);

// The turn from one grid pose to another sampled every step (headings are
// grid bearings in degrees), z 0, straight stretches thinned. With tryAllWords
// the shortest word whose line does not cross itself is taken, or the
// straight two-point line when none is. A step of 0 or less, or no path,
// leaves the line empty.
void dubinsPathLine(PolyLine3D &line, const Point3D &start, double startHeading, const Point3D &end,
    double endHeading, double radius, double step, bool tryAllWords);

} // namespace Tvl::Math

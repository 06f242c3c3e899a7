#pragma once

#include "math/HullRing.h"
#include "math/RTree2D.h"

#include <cstdint>
#include <vector>

// Concave outline of a point set: starting from the convex hull, long outline
// edges are replaced by two edges through the nearest suitable inner point.
namespace Tvl::Math {

using HullPointTree = RTree2D<HullPoint>;
using HullEdgeTree = RTree2D<HullRingNode *>;

// hull: indices of the convex hull in outline order, not closed. The result is
// open; with every point on the hull it is the hull itself.
std::vector<HullPoint> concaveHull(const std::vector<HullPoint> &points,
    const std::vector<int32_t> &hull, double concavity, double lengthThreshold);

// The inner point to connect to the edge b-c (a before b, d after c).
HullPoint findHullCandidate(const HullPointTree &points, const HullPoint &a, const HullPoint &b,
    const HullPoint &c, const HullPoint &d, double maxSquaredDistance, const HullEdgeTree &edges,
    bool &found);
bool noHullCrossing(const HullPoint &p, const HullPoint &q, const HullEdgeTree &edges);
// p1-q1 an outline edge, p2-q2 the tested segment; joined ends and touching do not cross.
bool segmentsCross(
    const HullPoint &p1, const HullPoint &q1, const HullPoint &p2, const HullPoint &q2);
double sqSegmentSegmentDistance(
    const HullPoint &p0, const HullPoint &p1, const HullPoint &p2, const HullPoint &p3);
double sqSegmentBoxDistance(const HullPoint &p, const HullPoint &q, const HullPointTree &node);
double sqSegmentPointDistance(const HullPoint &s, const HullPoint &e, const HullPoint &u);

} // namespace Tvl::Math

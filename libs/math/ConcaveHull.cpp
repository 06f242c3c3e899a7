#include "math/ConcaveHull.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <queue>

namespace Tvl::Math {

namespace {

double dot(double ax, double ay, double bx, double by)
{
    return ax * bx + ay * by;
}

double sqDistance(const HullPoint &a, const HullPoint &b)
{
    return dot(a.x - b.x, a.y - b.y, a.x - b.x, a.y - b.y);
}

Bounds2D pointBounds(const HullPoint &p)
{
    return { p.x, p.y, p.x, p.y };
}

double cross(const HullPoint &p, const HullPoint &q, const HullPoint &r)
{
    return (q.y - p.y) * (r.x - q.x) - (q.x - p.x) * (r.y - q.y);
}

struct QueueEntry
{
    const HullPointTree *node;
    double distance;
    bool operator<(const QueueEntry &other) const { return distance > other.distance; }
};

} // namespace

double sqSegmentPointDistance(const HullPoint &s, const HullPoint &e, const HullPoint &u)
{
    HullPoint closest = s;
    const double vx = e.x - s.x;
    const double vy = e.y - s.y;
    if (vx != 0.0 || vy != 0.0) {
        const double t = dot(u.x - s.x, u.y - s.y, vx, vy) / dot(vx, vy, vx, vy);
        if (t > 1.0)
            closest = e;
        else if (t > 0.0)
            closest = { s.x + t * vx, s.y + t * vy };
    }
    return sqDistance(u, closest);
}

double sqSegmentSegmentDistance(
    const HullPoint &p0, const HullPoint &p1, const HullPoint &p2, const HullPoint &p3)
{
    const double ux = p1.x - p0.x, uy = p1.y - p0.y;
    const double vx = p3.x - p2.x, vy = p3.y - p2.y;
    const double wx = p0.x - p2.x, wy = p0.y - p2.y;
    const double a = dot(ux, uy, ux, uy);
    const double b = dot(ux, uy, vx, vy);
    const double c = dot(vx, vy, vx, vy);
    const double d = dot(ux, uy, wx, wy);
    const double e = dot(vx, vy, wx, wy);
    const double den = a * c - b * b;
    double sN = 0.0, sD = 1.0, tN = e, tD = c;
    if (den != 0.0) {
        sN = b * e - c * d;
        tN = a * e - b * d;
        sD = tD = den;
        if (sN < 0.0) {
            sN = 0.0;
            tN = e;
            tD = c;
        } else if (sN > sD) {
            sN = sD;
            tN = e + b;
            tD = c;
        }
    }
    const auto clampS = [&](double value) {
        if (value < 0.0)
            sN = 0.0;
        else if (value > a)
            sN = sD;
        else {
            sN = value;
            sD = a;
        }
    };
    if (tN < 0.0) {
        tN = 0.0;
        clampS(-d);
    } else if (tN > tD) {
        tN = tD;
        clampS(-d + b);
    }
    const double sc = sN == 0.0 ? 0.0 : sN / sD;
    const double tc = tN == 0.0 ? 0.0 : tN / tD;
    const double dx = wx + sc * ux - tc * vx;
    const double dy = wy + sc * uy - tc * vy;
    return dot(dx, dy, dx, dy);
}

double sqSegmentBoxDistance(const HullPoint &p, const HullPoint &q, const HullPointTree &node)
{
    const Bounds2D &b = node.bounds();
    const auto inside = [&b](const HullPoint &u) {
        return u.x >= b[0] && u.x <= b[2] && u.y >= b[1] && u.y <= b[3];
    };
    if (inside(p) || inside(q))
        return 0.0;
    const HullPoint corners[] = { { b[0], b[1] }, { b[2], b[1] }, { b[0], b[3] }, { b[2], b[3] } };
    // Bottom, left, right, top.
    const std::pair<int, int> edges[] = { { 0, 1 }, { 0, 2 }, { 1, 3 }, { 2, 3 } };
    double smallest = std::numeric_limits<double>::infinity();
    for (const auto &edge : edges) {
        const double d = sqSegmentSegmentDistance(p, q, corners[edge.first], corners[edge.second]);
        if (d == 0.0)
            return 0.0;
        smallest = std::min(smallest, d);
    }
    return smallest;
}

bool segmentsCross(
    const HullPoint &p1, const HullPoint &q1, const HullPoint &p2, const HullPoint &q2)
{
    if (p1 == q2 || q1 == p2)
        return false;
    return ((cross(p1, q1, p2) > 0.0) != (cross(p1, q1, q2) > 0.0))
        && ((cross(p2, q2, p1) > 0.0) != (cross(p2, q2, q1) > 0.0));
}

bool noHullCrossing(const HullPoint &p, const HullPoint &q, const HullEdgeTree &edges)
{
    const Bounds2D box
        = { std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y) };
    for (const HullEdgeTree *leaf : edges.intersecting(box)) {
        const HullRingNode *vertex = leaf->payload();
        if (segmentsCross(vertex->point, vertex->next->point, p, q))
            return false;
    }
    return true;
}

HullPoint findHullCandidate(const HullPointTree &points, const HullPoint &a, const HullPoint &b,
    const HullPoint &c, const HullPoint &d, double maxSquaredDistance, const HullEdgeTree &edges,
    bool &found)
{
    found = false;
    std::priority_queue<QueueEntry> queue;
    const auto expand = [&](const HullPointTree &node) {
        for (const auto &child : node.children()) {
            const double distance = child->isLeaf() ? sqSegmentPointDistance(b, c, child->payload())
                                                    : sqSegmentBoxDistance(b, c, *child);
            if (distance <= maxSquaredDistance)
                queue.push({ child.get(), distance });
        }
    };
    expand(points);
    while (!queue.empty()) {
        const QueueEntry entry = queue.top();
        queue.pop();
        if (!entry.node->isLeaf()) {
            expand(*entry.node);
            continue;
        }
        const HullPoint &p = entry.node->payload();
        if (sqSegmentPointDistance(a, b, p) > entry.distance
            && sqSegmentPointDistance(c, d, p) > entry.distance && noHullCrossing(b, p, edges)
            && noHullCrossing(c, p, edges)) {
            found = true;
            return p;
        }
    }
    return HullPoint();
}

std::vector<HullPoint> concaveHull(const std::vector<HullPoint> &points,
    const std::vector<int32_t> &hull, double concavity, double lengthThreshold)
{
    std::vector<HullPoint> result;
    const bool indicesValid = std::all_of(hull.begin(), hull.end(),
        [&points](int32_t index) { return index >= 0 && size_t(index) < points.size(); });
    if (!indicesValid)
        return result;
    if (points.size() == hull.size()) {
        for (int32_t index : hull)
            result.push_back(points[size_t(index)]);
        return result;
    }
    if (hull.empty())
        return result;

    HullPointTree pointTree;
    for (const HullPoint &p : points)
        pointTree.insert(p, pointBounds(p));

    HullRing ring;
    std::deque<HullRingNode *> queue;
    HullRingNode *previous = nullptr;
    for (int32_t index : hull) {
        const HullPoint &p = points[size_t(index)];
        pointTree.erase(p, pointBounds(p));
        previous = ring.insertAfter(previous, p);
        queue.push_back(previous);
    }
    HullEdgeTree edgeTree;
    for (HullRingNode *vertex : queue) {
        vertex->refreshEdgeBounds();
        edgeTree.insert(vertex, vertex->edgeBounds);
    }

    const double squaredThreshold = lengthThreshold * lengthThreshold;
    const double squaredConcavity = concavity * concavity;
    while (!queue.empty()) {
        HullRingNode *b = queue.front();
        queue.pop_front();
        HullRingNode *c = b->next;
        HullRingNode *a = b->prev;
        HullRingNode *d = c->next;
        const double length = sqDistance(b->point, c->point);
        if (length < squaredThreshold)
            continue;
        const double maxDistance = length / squaredConcavity;
        bool found = false;
        const HullPoint p = findHullCandidate(
            pointTree, a->point, b->point, c->point, d->point, maxDistance, edgeTree, found);
        if (!found || std::min(sqDistance(p, b->point), sqDistance(p, c->point)) > maxDistance)
            continue;
        queue.push_back(b);
        HullRingNode *added = ring.insertAfter(b, p);
        queue.push_back(added);
        pointTree.erase(p, pointBounds(p));
        edgeTree.erase(b, b->edgeBounds);
        b->refreshEdgeBounds();
        added->refreshEdgeBounds();
        edgeTree.insert(b, b->edgeBounds);
        edgeTree.insert(added, added->edgeBounds);
    }

    // From after the last hull vertex round to it.
    HullRingNode *lastHull = previous;
    for (HullRingNode *node = lastHull->next;; node = node->next) {
        result.push_back(node->point);
        if (node == lastHull)
            break;
    }
    return result;
}

} // namespace Tvl::Math

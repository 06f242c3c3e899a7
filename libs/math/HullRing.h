#pragma once

#include "math/RTree2D.h"

namespace Tvl::Math {

struct HullPoint
{
    double x = 0.0;
    double y = 0.0;
    bool operator==(const HullPoint &other) const { return x == other.x && y == other.y; }
};

struct HullRingNode
{
    HullPoint point;
    // Box of the edge from this vertex to the next.
    Bounds2D edgeBounds { 0.0, 0.0, 0.0, 0.0 };
    HullRingNode *prev = nullptr;
    HullRingNode *next = nullptr;

    void refreshEdgeBounds();
};

// Circular doubly linked outline; owns its vertices.
class HullRing
{
public:
    HullRing() = default;
    ~HullRing();
    HullRing(const HullRing &) = delete;
    HullRing &operator=(const HullRing &) = delete;

    // After the given vertex; none only on an empty ring.
    HullRingNode *insertAfter(HullRingNode *vertex, const HullPoint &point);
    HullRingNode *last() const { return m_last; }

private:
    HullRingNode *m_last = nullptr;
};

} // namespace Tvl::Math

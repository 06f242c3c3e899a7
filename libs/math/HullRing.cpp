#include "math/HullRing.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Tvl::Math {

void HullRingNode::refreshEdgeBounds()
{
    edgeBounds = { std::min(point.x, next->point.x), std::min(point.y, next->point.y),
        std::max(point.x, next->point.x), std::max(point.y, next->point.y) };
}

HullRing::~HullRing()
{
    if (!m_last)
        return;
    HullRingNode *node = m_last->next;
    while (node != m_last) {
        HullRingNode *following = node->next;
        delete node;
        node = following;
    }
    delete m_last;
}

HullRingNode *HullRing::insertAfter(HullRingNode *vertex, const HullPoint &point)
{
    if (!vertex && m_last)
        throw std::runtime_error("Once the list is non-empty you must specify where to insert");
    auto node = std::make_unique<HullRingNode>();
    node->point = point;
    if (vertex) {
        node->prev = vertex;
        node->next = vertex->next;
        vertex->next->prev = node.get();
        vertex->next = node.get();
    } else {
        node->prev = node.get();
        node->next = node.get();
    }
    m_last = node.release(); // owned by the ring from here on
    return m_last;
}

} // namespace Tvl::Math

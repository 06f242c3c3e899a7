#pragma once

#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tvl::Math {

// Minimum x, minimum y, maximum x, maximum y.
using Bounds2D = std::array<double, 4>;

inline bool boundsMeet(const Bounds2D &a, const Bounds2D &b)
{
    return !(a[0] > b[2] || b[0] > a[2] || a[1] > b[3] || b[1] > a[3]);
}

// A bounding-box tree without node splits: a full node hands a new item to
// the child that grows least. Every node is a tree; leaves carry the items.
// Used for the concave hull only, where the trees live for one call.
template <typename Payload> class RTree2D
{
public:
    static constexpr size_t maxChildren = 16;

    RTree2D()
        : m_bounds { std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest() }
    { }

    static std::unique_ptr<RTree2D> makeLeaf(const Payload &payload, const Bounds2D &bounds)
    {
        if (bounds[0] > bounds[2] || bounds[1] > bounds[3])
            throw std::runtime_error("Bounds minima have to be less than maxima");
        auto leaf = std::make_unique<RTree2D>();
        leaf->m_leaf = true;
        leaf->m_payload = payload;
        leaf->m_bounds = bounds;
        return leaf;
    }

    bool isLeaf() const { return m_leaf; }
    const Payload &payload() const { return m_payload; }
    const Bounds2D &bounds() const { return m_bounds; }
    const std::vector<std::unique_ptr<RTree2D>> &children() const { return m_children; }

    void insert(const Payload &payload, const Bounds2D &bounds)
    {
        if (m_leaf)
            throw std::runtime_error("Cannot insert into leaves");
        grow(m_bounds, bounds);
        if (m_children.size() < maxChildren) {
            m_children.push_back(makeLeaf(payload, bounds));
            return;
        }
        RTree2D *best = nullptr;
        double bestArea = 0.0;
        for (const auto &child : m_children) {
            Bounds2D grown = child->m_bounds;
            grow(grown, bounds);
            const double area = (grown[2] - grown[0]) * (grown[3] - grown[1]);
            if (!best || area < bestArea) {
                best = child.get();
                bestArea = area;
            }
        }
        if (best->m_leaf) {
            best->m_children.push_back(makeLeaf(best->m_payload, best->m_bounds));
            best->m_payload = Payload();
            best->m_leaf = false;
        }
        best->insert(payload, bounds);
    }

    void erase(const Payload &payload, const Bounds2D &bounds)
    {
        if (m_leaf)
            throw std::runtime_error("Cannot erase from leaves");
        if (!boundsMeet(m_bounds, bounds))
            return;
        for (auto it = m_children.begin(); it != m_children.end();) {
            RTree2D &child = **it;
            if (!child.m_leaf) {
                child.erase(payload, bounds);
                ++it;
            } else if (child.m_payload == payload && child.m_bounds == bounds) {
                it = m_children.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Touching counts; depth first in child order.
    std::vector<const RTree2D *> intersecting(const Bounds2D &bounds) const
    {
        std::vector<const RTree2D *> found;
        collect(bounds, found);
        return found;
    }

private:
    static void grow(Bounds2D &target, const Bounds2D &item)
    {
        target[0] = std::min(target[0], item[0]);
        target[1] = std::min(target[1], item[1]);
        target[2] = std::max(target[2], item[2]);
        target[3] = std::max(target[3], item[3]);
    }

    void collect(const Bounds2D &bounds, std::vector<const RTree2D *> &found) const
    {
        for (const auto &child : m_children) {
            if (!boundsMeet(child->m_bounds, bounds))
                continue;
            if (child->m_leaf)
                found.push_back(child.get());
            else
                child->collect(bounds, found);
        }
    }

    bool m_leaf = false;
    Payload m_payload {};
    std::vector<std::unique_ptr<RTree2D>> m_children;
    Bounds2D m_bounds;
};

} // namespace Tvl::Math

#pragma once

#include "store/sRecord.h"

#include <memory>
#include <vector>

namespace Tvl::Sp {

// An R*-tree (at most 50 values per node, at least 1, 15 reinserted, overlap cost threshold 32)
// of footprint boxes with their records: the pings of one point file, or the files of a project.
class SpatialTree
{
public:
    SpatialTree();
    ~SpatialTree();
    SpatialTree(const SpatialTree &other);
    SpatialTree &operator=(const SpatialTree &other);
    SpatialTree(SpatialTree &&other) noexcept;
    SpatialTree &operator=(SpatialTree &&other) noexcept;

    // A tree packed from all values at once (bulk loading), the way a finished file is indexed.
    static SpatialTree packed(const std::vector<SpatialValue> &values);

    void insert(const SpatialValue &value);
    void clear();
    bool empty() const;
    std::size_t size() const;
    // Appends the values whose boxes meet the box (touching counts), in the tree's order.
    void query(const Math::Bounds2D &box, std::vector<SpatialValue> &out) const;
    // Every value, in the tree's order.
    std::vector<SpatialValue> values() const;
    // The bounds of all boxes; inverted (minimum above maximum) for an empty tree.
    Math::Bounds2D bounds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Tvl::Sp

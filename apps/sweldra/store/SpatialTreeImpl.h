#pragma once

// Private to the store: the Boost.Geometry tree behind SpatialTree.

#include "store/SpatialTree.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <utility>

namespace Tvl::Sp::Detail {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using TreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;
using TreeValue = std::pair<TreeBox, sRecord>;

// Records compare by their fields, so that the tree can find a value again.
struct ValueEqual
{
    bool operator()(const TreeValue &a, const TreeValue &b) const
    {
        const sRecord &x = a.second;
        const sRecord &y = b.second;
        return bg::equals(a.first, b.first) && x.systemId == y.systemId && x.position == y.position
            && x.size == y.size;
    }
};

using Tree
    = bgi::rtree<TreeValue, bgi::rstar<50, 1, 15, 32>, bgi::indexable<TreeValue>, ValueEqual>;

} // namespace Tvl::Sp::Detail

namespace Tvl::Sp {

struct SpatialTree::Impl
{
    Detail::Tree tree;
};

} // namespace Tvl::Sp

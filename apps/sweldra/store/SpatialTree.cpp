#include "store/SpatialTree.h"
#include "store/SpatialTreeImpl.h"

#include <limits>
#include <utility>

namespace Tvl::Sp {

namespace {

using namespace Detail;

TreeBox toBox(const Math::Bounds2D &b)
{
    return TreeBox(TreePoint(b[0], b[1]), TreePoint(b[2], b[3]));
}

SpatialValue fromTree(const TreeValue &value)
{
    const TreeBox &box = value.first;
    return { { box.min_corner().get<0>(), box.min_corner().get<1>(), box.max_corner().get<0>(),
                 box.max_corner().get<1>() },
        value.second };
}

} // namespace

SpatialTree::SpatialTree()
    : m_impl(std::make_unique<Impl>())
{ }

SpatialTree::~SpatialTree() = default;

SpatialTree::SpatialTree(const SpatialTree &other)
    : m_impl(std::make_unique<Impl>(*other.m_impl))
{ }

SpatialTree &SpatialTree::operator=(const SpatialTree &other)
{
    if (this != &other)
        m_impl = std::make_unique<Impl>(*other.m_impl);
    return *this;
}

SpatialTree::SpatialTree(SpatialTree &&other) noexcept
    : m_impl(std::make_unique<Impl>())
{
    std::swap(m_impl, other.m_impl);
}

SpatialTree &SpatialTree::operator=(SpatialTree &&other) noexcept
{
    std::swap(m_impl, other.m_impl);
    return *this;
}

SpatialTree SpatialTree::packed(const std::vector<SpatialValue> &values)
{
    std::vector<TreeValue> treeValues;
    treeValues.reserve(values.size());
    for (const SpatialValue &value : values)
        treeValues.emplace_back(toBox(value.box), value.record);
    SpatialTree tree;
    tree.m_impl->tree = Detail::Tree(treeValues.begin(), treeValues.end());
    return tree;
}

void SpatialTree::insert(const SpatialValue &value)
{
    m_impl->tree.insert(TreeValue(toBox(value.box), value.record));
}

void SpatialTree::clear()
{
    m_impl->tree.clear();
}

bool SpatialTree::empty() const
{
    return m_impl->tree.empty();
}

std::size_t SpatialTree::size() const
{
    return m_impl->tree.size();
}

void SpatialTree::query(const Math::Bounds2D &box, std::vector<SpatialValue> &out) const
{
    for (auto it = m_impl->tree.qbegin(bgi::intersects(toBox(box))); it != m_impl->tree.qend();
         ++it)
        out.push_back(fromTree(*it));
}

std::vector<SpatialValue> SpatialTree::values() const
{
    std::vector<SpatialValue> all;
    all.reserve(m_impl->tree.size());
    for (const TreeValue &value : m_impl->tree)
        all.push_back(fromTree(value));
    return all;
}

Math::Bounds2D SpatialTree::bounds() const
{
    if (m_impl->tree.empty())
        return { std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest() };
    return fromTree(TreeValue(m_impl->tree.bounds(), sRecord())).box;
}

} // namespace Tvl::Sp

#include "project/VoxelGrid.h"

#include <cmath>

std::size_t VoxelGrid::IndexHash::operator()(const Index &index) const
{
    constexpr std::uint64_t golden = 0x9E3779B9ull;
    std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::int64_t>(index[0])) + golden;
    for (int n = 1; n < 3; ++n) {
        const std::uint64_t v = static_cast<std::uint64_t>(static_cast<std::int64_t>(index[n]));
        h ^= v + golden + (h << 6) + (h >> 2);
    }
    return static_cast<std::size_t>(h);
}

VoxelGrid::VoxelGrid()
{
    reset({ 0.0, 0.0, 0.0 }, { 1.0, 1.0, 1.0 });
}

VoxelGrid::VoxelGrid(const Tvl::Math::Point3D &origin, const Tvl::Math::Point3D &voxelSize)
{
    reset(origin, voxelSize);
}

VoxelGrid::VoxelGrid(const VoxelGrid &other)
{
    *this = other;
}

VoxelGrid &VoxelGrid::operator=(const VoxelGrid &other)
{
    if (this == &other)
        return *this;
    m_cells = other.m_cells;
    m_origin = other.m_origin;
    m_size = other.m_size;
    m_reciprocal = other.m_reciprocal;
    // The cache points into the other map.
    m_lastCell = nullptr;
    return *this;
}

void VoxelGrid::reset(const Tvl::Math::Point3D &origin, const Tvl::Math::Point3D &voxelSize)
{
    clear();
    m_origin = origin;
    m_size = voxelSize;
    m_reciprocal = { 1.0 / voxelSize.x, 1.0 / voxelSize.y, 1.0 / voxelSize.z };
}

void VoxelGrid::clear()
{
    m_cells.clear();
    m_lastCell = nullptr;
}

VoxelGrid::Index VoxelGrid::indexOf(const Tvl::Math::Point3D &p) const
{
    return { static_cast<int32_t>(std::floor((p.x - m_origin.x) * m_reciprocal.x)),
        static_cast<int32_t>(std::floor((p.y - m_origin.y) * m_reciprocal.y)),
        static_cast<int32_t>(std::floor((p.z - m_origin.z) * m_reciprocal.z)) };
}

double VoxelGrid::add(const Tvl::Math::Point3D &p)
{
    const Index index = indexOf(p);
    if (!m_lastCell || index != m_lastIndex) {
        m_lastCell = &m_cells[index];
        m_lastIndex = index;
    }
    ++m_lastCell->count;
    m_lastCell->sumX += p.x;
    m_lastCell->sumY += p.y;
    m_lastCell->sumZ += p.z;
    return m_lastCell->sumZ;
}

const VoxelGrid::Cell *VoxelGrid::find(const Index &index) const
{
    const auto it = m_cells.find(index);
    return it == m_cells.end() ? nullptr : &it->second;
}

#include "project/PointCellGrid.h"

#include <cmath>

std::size_t PointCellGrid::IndexHash::operator()(const Index &index) const
{
    constexpr std::uint64_t golden = 0x9E3779B9ull;
    std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::int64_t>(index[0])) + golden;
    for (int n = 1; n < 3; ++n) {
        const std::uint64_t v = static_cast<std::uint64_t>(static_cast<std::int64_t>(index[n]));
        h ^= v + golden + (h << 6) + (h >> 2);
    }
    return static_cast<std::size_t>(h);
}

PointCellGrid::PointCellGrid(const Tvl::Math::Point3D &origin, double dx, double dy, double dz)
    : m_origin(origin)
    , m_dx(dx)
    , m_dy(dy)
    , m_dz(dz)
{
}

PointCellGrid::PointCellGrid(const PointCellGrid &other)
{
    *this = other;
}

PointCellGrid &PointCellGrid::operator=(const PointCellGrid &other)
{
    if (this == &other)
        return *this;
    m_origin = other.m_origin;
    m_dx = other.m_dx;
    m_dy = other.m_dy;
    m_dz = other.m_dz;
    m_cells = other.m_cells;
    // The cache points into the other map.
    m_lastCell = nullptr;
    return *this;
}

void PointCellGrid::clear()
{
    m_cells.clear();
    m_lastCell = nullptr;
}

void PointCellGrid::addPoint(const Tvl::Math::Point3D &p)
{
    const Index index { static_cast<int32_t>(std::floor((p.x - m_origin.x) / m_dx)),
        static_cast<int32_t>(std::floor((p.y - m_origin.y) / m_dy)),
        static_cast<int32_t>(std::floor((p.z - m_origin.z) / m_dz)) };
    if (!m_lastCell || index != m_lastIndex) {
        m_lastCell = &m_cells[index];
        m_lastIndex = index;
    }
    m_lastCell->sumX += p.x;
    m_lastCell->sumY += p.y;
    m_lastCell->sumZ += p.z;
    ++m_lastCell->count;
}

const PointCellGrid::Cell *PointCellGrid::find(int32_t i, int32_t j, int32_t k) const
{
    const auto it = m_cells.find({ i, j, k });
    return it == m_cells.end() ? nullptr : &it->second;
}

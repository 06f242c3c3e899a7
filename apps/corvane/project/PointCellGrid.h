#pragma once

#include "math/Point3D.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

// Occupied cubes of a point cloud with the sum of their points, for comparing laser lines.
class PointCellGrid
{
public:
    using Index = std::array<int32_t, 3>;

    struct Cell
    {
        double sumX = 0.0;
        double sumY = 0.0;
        double sumZ = 0.0;
        int count = 0;

        Tvl::Math::Point3D centroid() const
        {
            return count > 0 ? Tvl::Math::Point3D(sumX / count, sumY / count, sumZ / count)
                             : Tvl::Math::Point3D();
        }
    };

    struct IndexHash
    {
        std::size_t operator()(const Index &index) const;
    };

    using CellMap = std::unordered_map<Index, Cell, IndexHash>;

    PointCellGrid() = default;
    PointCellGrid(const Tvl::Math::Point3D &origin, double dx, double dy, double dz);
    PointCellGrid(const PointCellGrid &other);
    PointCellGrid &operator=(const PointCellGrid &other);

    void clear();
    void addPoint(const Tvl::Math::Point3D &point);
    const Cell *find(int32_t i, int32_t j, int32_t k) const;
    const Tvl::Math::Point3D &origin() const { return m_origin; }
    Tvl::Math::Point3D cellSize() const { return { m_dx, m_dy, m_dz }; }
    const CellMap &cells() const { return m_cells; }

private:
    Tvl::Math::Point3D m_origin;
    double m_dx = 1.0;
    double m_dy = 1.0;
    double m_dz = 1.0;
    CellMap m_cells;
    Index m_lastIndex {};
    Cell *m_lastCell = nullptr;
};

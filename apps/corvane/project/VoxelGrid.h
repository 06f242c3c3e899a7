#pragma once

#include "math/Point3D.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

// Occupied cubes of a point cloud with the sum of their points, for comparing laser lines.
class VoxelGrid
{
public:
    using Index = std::array<int32_t, 3>;

    struct Cell
    {
        int count = 0;
        double sumX = 0.0;
        double sumY = 0.0;
        double sumZ = 0.0;

        Tvl::Math::Point3D meanPoint() const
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

    VoxelGrid();
    VoxelGrid(const Tvl::Math::Point3D &origin, const Tvl::Math::Point3D &voxelSize);
    VoxelGrid(const VoxelGrid &other);
    VoxelGrid &operator=(const VoxelGrid &other);

    void reset(const Tvl::Math::Point3D &origin, const Tvl::Math::Point3D &voxelSize);
    void clear();
    // The voxel's sum of z after the addition; a point on a boundary goes to the higher voxel.
    double add(const Tvl::Math::Point3D &point);
    Index indexOf(const Tvl::Math::Point3D &point) const;
    const Cell *find(const Index &index) const;
    const Tvl::Math::Point3D &origin() const { return m_origin; }
    const Tvl::Math::Point3D &voxelSize() const { return m_size; }
    const CellMap &cells() const { return m_cells; }

private:
    CellMap m_cells;
    Tvl::Math::Point3D m_origin;
    Tvl::Math::Point3D m_size;
    Tvl::Math::Point3D m_reciprocal;
    Index m_lastIndex {};
    Cell *m_lastCell = nullptr;
};

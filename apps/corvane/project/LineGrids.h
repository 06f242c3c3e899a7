#pragma once

#include "project/VoxelGrid.h"

#include "math/Point3D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Tvl::Grid {
class Grid;
} // namespace Tvl::Grid

namespace Tvl::MbeCalc {
struct PingRecord;
} // namespace Tvl::MbeCalc

// What two lines of one transducer have in common.
struct LineOverlap
{
    int32_t common = 0;
    int32_t cellsOfFirst = 0;
    int32_t cellsOfSecond = 0;
    // Square metres (surfaces) or cubic metres (voxels).
    double sharedSize = 0.0;
    double meanDifference = 0.0;
};

// All zero unless both have the same cell size and origin.
LineOverlap compareLineGrids(const Tvl::Grid::Grid &a, const Tvl::Grid::Grid &b);
LineOverlap compareLineGrids(const VoxelGrid &a, const VoxelGrid &b);

// One grid per transducer (the id its pings carry) and raw-file line: surfaces for multibeam
// projects, voxels for laser projects.
class LineGrids
{
public:
    LineGrids();
    ~LineGrids();
    LineGrids(const LineGrids &) = delete;
    LineGrids &operator=(const LineGrids &) = delete;

    void build(int lineCount, const std::set<int32_t> &transducerIds, bool voxelMode,
        const Tvl::Math::Point3D &origin, double cellSize);
    void addLine(int32_t lineIndex, const std::vector<Tvl::MbeCalc::PingRecord> &pings);
    LineOverlap compare(int32_t transducerId, int32_t lineA, int32_t lineB) const;
    bool voxelMode() const { return m_voxelMode; }

private:
    // Line index first, then transducer.
    using Key = std::pair<int32_t, int32_t>;

    bool m_voxelMode = false;
    std::map<Key, std::unique_ptr<Tvl::Grid::Grid>> m_surfaces;
    std::map<Key, VoxelGrid> m_voxels;
};

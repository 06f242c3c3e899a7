#pragma once

#include "project/PointCellGrid.h"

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

// What two files of one head have in common.
struct OverlapResult
{
    int common = 0;
    int cellsOfFirst = 0;
    int64_t cellsOfSecond = 0;
    // Square metres (surfaces) or cubic metres (point cells).
    double overlapSize = 0.0;
    double meanDifference = 0.0;
};

// One overlap grid per head (observation id) and raw file: surfaces for multibeam projects
// (mode 0), point cells for laser projects (mode 1).
class FileGridSet
{
public:
    using Key = std::pair<int32_t, int32_t>;

    FileGridSet();
    ~FileGridSet();
    FileGridSet(const FileGridSet &) = delete;
    FileGridSet &operator=(const FileGridSet &) = delete;

    void build(int fileCount, const std::set<int32_t> &keys, int mode,
        const Tvl::Math::Point3D &origin, double cellSize);
    void addFilePings(int32_t fileIndex, const std::vector<Tvl::MbeCalc::PingRecord> &pings);
    void clear();
    OverlapResult query(int32_t key, int32_t firstFile, int32_t secondFile) const;
    int mode() const { return m_mode; }

    // All zero unless both have the same cell size and origin.
    static OverlapResult compareSurfaces(const Tvl::Grid::Grid &a, const Tvl::Grid::Grid &b);
    static OverlapResult comparePointCells(const PointCellGrid &a, const PointCellGrid &b);

private:

    int m_mode = 0;
    std::map<Key, std::unique_ptr<Tvl::Grid::Grid>> m_surfaces;
    std::map<Key, PointCellGrid> m_points;
};

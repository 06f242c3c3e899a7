#include "project/FileGridSet.h"

#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/updaters/GridUpdater.h"
#include "mbecalc/ping/PingRecord.h"

#include <cmath>

FileGridSet::FileGridSet() = default;
FileGridSet::~FileGridSet() = default;

void FileGridSet::build(int fileCount, const std::set<int32_t> &keys, int mode,
    const Tvl::Math::Point3D &origin, double cellSize)
{
    m_surfaces.clear();
    m_points.clear();
    m_mode = mode;
    for (int32_t key : keys) {
        for (int32_t file = 0; file < fileCount; ++file) {
            if (mode == 1)
                m_points[{ key, file }] = PointCellGrid(origin, cellSize, cellSize, cellSize);
            else
                m_surfaces[{ key, file }]
                    = std::make_unique<Tvl::Grid::Grid>(origin.x, origin.y, cellSize, false);
        }
    }
}

void FileGridSet::addFilePings(
    int32_t fileIndex, const std::vector<Tvl::MbeCalc::PingRecord> &pings)
{
    if (m_mode == 1) {
        for (auto &[key, grid] : m_points) {
            if (key.second == fileIndex)
                grid.clear();
        }
        for (const Tvl::MbeCalc::PingRecord &ping : pings) {
            if (ping.valid == 0)
                continue;
            const auto it = m_points.find({ ping.observationId, fileIndex });
            if (it == m_points.end())
                continue;
            for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
                if ((beam.flags & 0x00FF) == 0)
                    it->second.addPoint(beam.footprintPosition());
            }
        }
        return;
    }
    std::map<int32_t, std::unique_ptr<Tvl::Grid::GridUpdater>> updaters;
    for (auto &[key, grid] : m_surfaces) {
        if (key.second != fileIndex)
            continue;
        grid->clearLayer(-1);
        updaters[key.first] = std::make_unique<Tvl::Grid::GridUpdater>(*grid, 0);
    }
    for (const Tvl::MbeCalc::PingRecord &ping : pings) {
        if (ping.valid == 0)
            continue;
        const auto it = updaters.find(ping.observationId);
        if (it == updaters.end())
            continue;
        for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
            if ((beam.flags & 0x00FF) != 0)
                continue;
            const Tvl::Math::Point3D p = beam.footprintPosition();
            it->second->addPoint(p.x, p.y, p.z);
        }
    }
}

void FileGridSet::clear()
{
    for (auto &entry : m_surfaces)
        entry.second->clearLayer(-1);
    for (auto &entry : m_points)
        entry.second.clear();
}

OverlapResult FileGridSet::query(int32_t key, int32_t firstFile, int32_t secondFile) const
{
    if (m_mode == 1) {
        const auto a = m_points.find({ key, firstFile });
        const auto b = m_points.find({ key, secondFile });
        if (a == m_points.end() || b == m_points.end())
            return {};
        return comparePointCells(a->second, b->second);
    }
    const auto a = m_surfaces.find({ key, firstFile });
    const auto b = m_surfaces.find({ key, secondFile });
    if (a == m_surfaces.end() || b == m_surfaces.end())
        return {};
    return compareSurfaces(*a->second, *b->second);
}

OverlapResult FileGridSet::compareSurfaces(const Tvl::Grid::Grid &a, const Tvl::Grid::Grid &b)
{
    OverlapResult result;
    if (a.cellSize() != b.cellSize()
        || a.partitionGeometry().originX() != b.partitionGeometry().originX()
        || a.partitionGeometry().originY() != b.partitionGeometry().originY())
        return result;
    const Tvl::Grid::LayerCells *layerA = a.layer(0);
    const Tvl::Grid::LayerCells *layerB = b.layer(0);
    if (!layerA || !layerB)
        return result;
    double sum = 0.0;
    for (const auto &[index, partitionA] : layerA->partitions()) {
        Tvl::Grid::Partition *partitionB = layerB->findPartition(index.column, index.row);
        if (!partitionB || !partitionA->hasStorage() || !partitionB->hasStorage())
            continue;
        for (int32_t n = 0; n < Tvl::Grid::Partition::CellCount; ++n) {
            const auto cellA = partitionA->cell(n);
            const auto cellB = partitionB->cell(n);
            const bool inA = cellA && !cellA->isEmpty();
            const bool inB = cellB && !cellB->isEmpty();
            result.cellsOfFirst += inA ? 1 : 0;
            result.cellsOfSecond += inB ? 1 : 0;
            if (inA && inB) {
                ++result.common;
                sum += std::abs(cellA->mean() - cellB->mean());
            }
        }
    }
    result.overlapSize = a.cellSize() * a.cellSize() * result.common;
    result.meanDifference = result.common >= 1 ? sum / result.common : 0.0;
    return result;
}

OverlapResult FileGridSet::comparePointCells(const PointCellGrid &a, const PointCellGrid &b)
{
    OverlapResult result;
    const Tvl::Math::Point3D oa = a.origin();
    const Tvl::Math::Point3D ob = b.origin();
    const Tvl::Math::Point3D sa = a.cellSize();
    const Tvl::Math::Point3D sb = b.cellSize();
    if (oa.x != ob.x || oa.y != ob.y || oa.z != ob.z || sa.x != sb.x || sa.y != sb.y
        || sa.z != sb.z)
        return result;
    result.cellsOfFirst = static_cast<int>(a.cells().size());
    result.cellsOfSecond = static_cast<int64_t>(b.cells().size());
    const bool walkFirst = a.cells().size() < b.cells().size();
    const PointCellGrid &walked = walkFirst ? a : b;
    const PointCellGrid &other = walkFirst ? b : a;
    double sum = 0.0;
    for (const auto &[index, cell] : walked.cells()) {
        const PointCellGrid::Cell *match = other.find(index[0], index[1], index[2]);
        if (!match || cell.count <= 4 || match->count <= 4)
            continue;
        ++result.common;
        const Tvl::Math::Point3D p = cell.centroid();
        const Tvl::Math::Point3D q = match->centroid();
        sum += std::hypot(p.x - q.x, p.y - q.y, p.z - q.z);
    }
    result.meanDifference = result.common > 0 ? sum / result.common : 0.0;
    result.overlapSize = result.common * sa.x * sa.y * sa.z;
    return result;
}

#include "project/LineGrids.h"

#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/Partition.h"
#include "grid/cells/Cell.h"
#include "grid/updaters/GridUpdater.h"
#include "mbecalc/ping/PingRecord.h"

#include <chrono>
#include <cmath>
#include <limits>

LineGrids::LineGrids() = default;
LineGrids::~LineGrids() = default;

void LineGrids::build(int lineCount, const std::set<int32_t> &transducerIds, bool voxelMode,
    const Tvl::Math::Point3D &origin, double cellSize)
{
    m_surfaces.clear();
    m_voxels.clear();
    m_voxelMode = voxelMode;
    for (int32_t line = 0; line < lineCount; ++line) {
        for (int32_t id : transducerIds) {
            if (voxelMode)
                m_voxels[{ line, id }] = VoxelGrid(origin, { cellSize, cellSize, cellSize });
            else
                m_surfaces[{ line, id }]
                    = std::make_unique<Tvl::Grid::Grid>(origin.x, origin.y, cellSize, false);
        }
    }
}

void LineGrids::addLine(int32_t lineIndex, const std::vector<Tvl::MbeCalc::PingRecord> &pings)
{
    if (m_voxelMode) {
        for (auto it = m_voxels.lower_bound({ lineIndex, std::numeric_limits<int32_t>::min() });
             it != m_voxels.end() && it->first.first == lineIndex; ++it)
            it->second.clear();
        for (const Tvl::MbeCalc::PingRecord &ping : pings) {
            if (ping.valid == 0)
                continue;
            const auto it = m_voxels.find({ lineIndex, ping.observationId });
            if (it == m_voxels.end())
                continue;
            for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
                if (beam.isValidSounding())
                    it->second.add(beam.footprintPosition());
            }
        }
        return;
    }
    const double now = std::chrono::duration<double>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    std::map<int32_t, std::unique_ptr<Tvl::Grid::GridUpdater>> updaters;
    for (auto it = m_surfaces.lower_bound({ lineIndex, std::numeric_limits<int32_t>::min() });
         it != m_surfaces.end() && it->first.first == lineIndex; ++it) {
        it->second->clearLayer(-1);
        auto updater = std::make_unique<Tvl::Grid::GridUpdater>(*it->second, 0);
        updater->setTime(now);
        updaters[it->first.second] = std::move(updater);
    }
    for (const Tvl::MbeCalc::PingRecord &ping : pings) {
        if (ping.valid == 0)
            continue;
        const auto it = updaters.find(ping.observationId);
        if (it == updaters.end())
            continue;
        for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
            if (!beam.isValidSounding())
                continue;
            const Tvl::Math::Point3D p = beam.footprintPosition();
            it->second->addPoint(p.x, p.y, p.z);
        }
    }
}

LineOverlap LineGrids::compare(int32_t transducerId, int32_t lineA, int32_t lineB) const
{
    if (m_voxelMode) {
        const auto a = m_voxels.find({ lineA, transducerId });
        const auto b = m_voxels.find({ lineB, transducerId });
        if (a == m_voxels.end() || b == m_voxels.end())
            return {};
        return compareLineGrids(a->second, b->second);
    }
    const auto a = m_surfaces.find({ lineA, transducerId });
    const auto b = m_surfaces.find({ lineB, transducerId });
    if (a == m_surfaces.end() || b == m_surfaces.end())
        return {};
    return compareLineGrids(*a->second, *b->second);
}

LineOverlap compareLineGrids(const Tvl::Grid::Grid &a, const Tvl::Grid::Grid &b)
{
    LineOverlap result;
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
    result.sharedSize = a.cellSize() * a.cellSize() * result.common;
    result.meanDifference = result.common >= 1 ? sum / result.common : 0.0;
    return result;
}

LineOverlap compareLineGrids(const VoxelGrid &a, const VoxelGrid &b)
{
    LineOverlap result;
    const Tvl::Math::Point3D oa = a.origin();
    const Tvl::Math::Point3D ob = b.origin();
    const Tvl::Math::Point3D sa = a.voxelSize();
    const Tvl::Math::Point3D sb = b.voxelSize();
    if (oa.x != ob.x || oa.y != ob.y || oa.z != ob.z || sa.x != sb.x || sa.y != sb.y
        || sa.z != sb.z)
        return result;
    result.cellsOfFirst = static_cast<int32_t>(a.cells().size());
    result.cellsOfSecond = static_cast<int32_t>(b.cells().size());
    const bool walkFirst = a.cells().size() < b.cells().size();
    const VoxelGrid &walked = walkFirst ? a : b;
    const VoxelGrid &other = walkFirst ? b : a;
    double sum = 0.0;
    for (const auto &[index, cell] : walked.cells()) {
        const VoxelGrid::Cell *match = other.find(index);
        if (!match || cell.count <= 4 || match->count <= 4)
            continue;
        ++result.common;
        const Tvl::Math::Point3D p = cell.meanPoint();
        const Tvl::Math::Point3D q = match->meanPoint();
        sum += std::hypot(p.x - q.x, p.y - q.y, p.z - q.z);
    }
    result.meanDifference = result.common > 0 ? sum / result.common : 0.0;
    result.sharedSize = result.common * sa.x * sa.y * sa.z;
    return result;
}

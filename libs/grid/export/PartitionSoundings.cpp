/*
 * Sorts soundings into the cells of one partition, in the one form chosen at construction. collect
 * has the provider visit the pings over the partition, and addPing bins the beams of each. Only
 * the array of the chosen kind is sized, so the other accessors return empty vectors. Results add
 * up over calls, and the grid and partition are held by reference and must outlive the object.
 */
#include "grid/export/PartitionSoundings.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"
#include "grid/Grid.h"
#include "grid/Partition.h"
#include "grid/export/IPingDataProvider.h"
#include "grid/export/SelectionPolygons.h"
#include "math/OrientedBox2D.h"
#include "math/Rect2D.h"

#include <algorithm>

namespace Tvl::Grid::Export {

namespace {
constexpr int32_t Side = Partition::CellsPerSide;
}

PartitionSoundings::PartitionSoundings(
    const Grid &grid, const Partition &partition, Kind kind, double heightFactor)
    : m_grid(grid)
    , m_partition(partition)
    , m_kind(kind)
    , m_heightFactor(heightFactor)
{
    if (kind == Kind::Shoalest) {
        // NoHeight is the lowest finite double, so a cell's first finite height above it replaces
        // it; a cell still holding it got no sounding.
        m_shoalest.assign(Partition::CellCount, Math::Point3D(0.0, 0.0, NoHeight));
    } else if (kind == Kind::List) {
        m_lists.resize(Partition::CellCount);
    } else {
        m_times.resize(Partition::CellCount);
    }
}

void PartitionSoundings::collect(IPingDataProvider *provider, const SelectionPolygons &polygons)
{
    if (provider == nullptr) {
        return;
    }
    Math::Rect2D area = m_partition.extent();
    area.grow(m_grid.cellSize() / 2.0, m_grid.cellSize() / 2.0);
    // This compares bounding rectangles only, to spare reading pings; addPing makes the exact
    // test.
    if (!polygons.meets(area)) {
        return;
    }
    provider->visitPings(Math::OrientedBox2D(area),
        [&](const Data::PingResult &ping) { addPing(ping, polygons); });
}

void PartitionSoundings::addPing(const Data::PingResult &ping, const SelectionPolygons &polygons)
{
    for (const Data::PingBeam &beam : ping.beams) {
        if ((beam.flags & 0x01) != 0) {
            continue;
        }
        const double x = beam.easting;
        const double y = beam.northing;
        const double z = Data::getBeamZ(beam) * m_heightFactor;
        int32_t column = 0;
        int32_t row = 0;
        if (!m_grid.cellIndexAt(x, y, column, row)) {
            continue;
        }
        // A partition at column 2 starts at grid column 2 * Side, so grid column 2 * Side + 5
        // becomes local column 5.
        const int32_t localColumn = column - m_partition.column() * Side;
        const int32_t localRow = row - m_partition.row() * Side;
        if (localColumn < 0 || localColumn >= Side || localRow < 0 || localRow >= Side) {
            continue;
        }
        if (!polygons.isEmpty()) {
            // The cell centre decides, not the sounding's own position, so a cell is taken whole
            // or not at all.
            const Math::Point3D centre = m_grid.cellCentre(column, row);
            if (!polygons.contains(centre.x, centre.y)) {
                continue;
            }
        }
        const size_t at = size_t(localRow) * Side + size_t(localColumn);
        if (m_kind == Kind::Shoalest) {
            // Greater is shoaler: -8 replaces -9, and a tie keeps the earlier sounding.
            if (z > m_shoalest[at].z) {
                m_shoalest[at] = Math::Point3D(x, y, z);
            }
        } else if (m_kind == Kind::List) {
            m_lists[at].emplace_back(x, y, z);
        } else {
            TimeLimit &limit = m_times[at];
            // Zero marks a cell without times; the first beam must set both ends, or min would
            // hold oldest at 0.
            if (limit.oldest == 0.0) {
                limit.oldest = limit.newest = beam.time;
            } else {
                limit.oldest = std::min(limit.oldest, beam.time);
                limit.newest = std::max(limit.newest, beam.time);
            }
        }
    }
}

} // namespace Tvl::Grid::Export

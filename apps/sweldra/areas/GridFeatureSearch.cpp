/*
 * Collects cells that meet the enabled conditions and turns them into finished markers, one list
 * per condition. The conditions are grouped by the layer they walk, and each visited cell is
 * tested against its group, with some attributes read from the same position in another layer.
 * Hits start as one-cell markers in a map sorted by score, which is trimmed to the permitted count
 * as it grows. After the walk, touching markers are joined, measured, named and copied out with
 * the order reversed.
 */
#include "areas/GridFeatureSearch.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolCellFinder.h"
#include "util/IProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>

namespace {

struct Found
{
    GridFeatureMarker marker;
    int32_t column = 0;
    int32_t row = 0;
};

using ScoreMap = std::multimap<double, Found>;

// The column fills the upper 32 bits and the row the lower 32. The cast through uint32_t keeps a
// negative row from spreading its sign bits over the column: column 0, row -1 gives
// 0x00000000FFFFFFFF.
int64_t cellKey(int32_t column, int32_t row)
{
    return (int64_t(column) << 32) ^ int64_t(uint32_t(row));
}

// Touching markers (also at a corner) hand their cells to the first one reached.
void joinNeighbours(ScoreMap &markers)
{
    // Pointers into the multimap stay valid because its nodes do not move and nothing is inserted
    // or erased while joining.
    std::unordered_map<int64_t, Found *> index;
    for (auto &entry : markers)
        index[cellKey(entry.second.column, entry.second.row)] = &entry.second;
    static const int steps[8][2] = { { -1, 1 }, { 0, 1 }, { 1, 1 }, { -1, 0 }, { 1, 0 }, { -1, -1 }, { 0, -1 }, { 1, -1 } };
    for (auto &entry : markers) {
        // The map runs from low to high score, so the start is the lowest-scoring marker of its
        // cluster, and the joined marker keeps that score. Markers that gave up their cells stay
        // in the map with an empty list, which is how they are recognised as taken.
        Found &start = entry.second;
        if (start.marker.cells.isEmpty())
            continue;
        std::vector<std::pair<int32_t, int32_t>> open { { start.column, start.row } };
        while (!open.empty()) {
            const auto [c, r] = open.back();
            open.pop_back();
            for (const auto &s : steps) {
                const auto it = index.find(cellKey(c + s[0], r + s[1]));
                if (it == index.end() || it->second == &start || it->second->marker.cells.isEmpty())
                    continue;
                Found &reached = *it->second;
                start.marker.cells.append(reached.marker.cells);
                reached.marker.cells.clear();
                // The reached cell's own neighbours are searched next, so a chain such as columns
                // 1, 2, 3 in one row ends up in one marker although 1 and 3 do not touch.
                open.emplace_back(reached.column, reached.row);
            }
        }
    }
}

double distance3D(const Tvl::Math::Point3D &a, const Tvl::Math::Point3D &b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Needs at least one cell. The median cell is the real cell nearest to the centroid, the first one
// on a tie, and the radius is the distance from it to the farthest cell. Heights count in both
// distances.
void finishMarker(GridFeatureMarker &marker)
{
    const Tvl::Math::Point3D mean = marker.cells.centroid();
    double best = std::numeric_limits<double>::max();
    for (const auto &p : marker.cells.points()) {
        const double d = distance3D(p, mean);
        if (d < best) {
            best = d;
            marker.medianCell = p;
        }
    }
    marker.radius = 0.0;
    for (const auto &p : marker.cells.points())
        marker.radius = std::max(marker.radius, distance3D(p, marker.medianCell));
}

} // namespace

// The check is copied into the search, so its referenceHeight must be set before this point; a
// later change to the caller's object has no effect here.
GridFeatureSearch::GridFeatureSearch(Tvl::Grid::Grid &grid, const GridFeatureCheck &check)
    : m_grid(grid)
    , m_check(check)
{
}

void GridFeatureSearch::run(GridFeatureResult &result, Tvl::Util::IProgress *progress)
{
    const GridFeatureDef &def = m_check.definition();
    const int n = def.conditions.size();
    // Disabled conditions get an empty list too, so that a list's index equals its condition's
    // index.
    result.assign(size_t(n), {});
    std::vector<ScoreMap> found(static_cast<size_t>(n));

    // Reference conditions read layer 1, all others layer 0.
    std::map<int32_t, std::vector<int>> groups;
    for (int i = 0; i < n; ++i) {
        if (def.conditions[i].isOn())
            groups[def.conditions[i].attribute == Tvl::Grid::AttributeReference ? 1 : 0].push_back(i);
    }
    Tvl::Grid::ToolCellFinder reference(m_grid, 1);
    Tvl::Grid::ToolCellFinder corrected(m_grid, 2);
    Tvl::Grid::ToolCellFinder intensity(m_grid, 3);
    const int groupCount = int(groups.size());
    int groupNumber = 0;
    bool cancelled = false;
    for (const auto &[layer, members] : groups) {
        if (layer >= m_grid.layerCount())
            continue;
        Tvl::Grid::CellIterator cells(m_grid, Tvl::Math::Rect2D(), layer);
        int lastPercent = -1;
        while (Tvl::Grid::Cell *cell = cells.nextValid()) {
            // Each group has an equal share of the bar: halfway through the second of two groups
            // gives (100 + 50) / 2 = 75. The division is reached with at least one group present.
            const int percent = (groupNumber * 100 + cells.progress()) / groupCount;
            if (percent != lastPercent) {
                lastPercent = percent;
                if (progress && progress->setProgress(percent)) {
                    cancelled = true;
                    break;
                }
            }
            if (cell->count() == 0 && cell->rejectedCount() == 0)
                continue;
            int32_t column = 0;
            int32_t row = 0;
            cells.cellIndex(column, row);
            int passes = 0;
            // Members hold ascending condition numbers, so walking backwards tests the lowest one
            // last. In combined mode passes is then complete for the group, and deviation belongs
            // to that lowest condition. With members 0, 2 and 3, a marker goes to list 0 once all
            // three have passed.
            for (auto it = members.rbegin(); it != members.rend(); ++it) {
                const int i = *it;
                const int32_t attribute = def.conditions[i].attribute;
                bool pass = false;
                if (Tvl::Grid::isDifferenceAttribute(attribute)) {
                    const Tvl::Grid::Cell *ref = reference.cellAt(column, row);
                    pass = ref && ref->count() > 0 && m_check.testCellDifference(*cell, *ref, i);
                } else if (attribute == Tvl::Grid::AttributeCorrectedConfidence95) {
                    const Tvl::Grid::Cell *other = corrected.cellAt(column, row);
                    pass = other && other->count() > 0 && m_check.testCell(*other, i);
                } else if (attribute == Tvl::Grid::AttributeIntensity) {
                    const Tvl::Grid::Cell *other = intensity.cellAt(column, row);
                    pass = other && (other->count() > 0 || other->rejectedCount() > 0) && m_check.testCell(*other, i);
                } else {
                    pass = m_check.testCell(*cell, i);
                }
                passes += pass ? 1 : 0;
                const bool makes = def.combinedCriteria ? (i == members.front() && passes == int(members.size())) : pass;
                if (!makes)
                    continue;
                ScoreMap &list = found[size_t(i)];
                Found f;
                const Tvl::Math::Point3D centre = cells.cellCentre();
                f.marker.cells.addPoint(Tvl::Math::Point3D(centre.x, centre.y, cell->mean()));
                f.marker.color = def.conditions[i].color;
                f.marker.conditionIndex = i;
                f.marker.score = m_check.deviation;
                f.marker.name = GridFeatureCheck::name() + QStringLiteral(" %1").arg(list.size());
                f.column = column;
                f.row = row;
                // Equal scores go after their equals, so the earliest found leave first.
                list.emplace_hint(list.upper_bound(f.marker.score), f.marker.score, f);
                // The smallest score leaves first, and that can be the marker just added. The
                // limit counts single cells before joining, so the finished list may be shorter.
                while (int(list.size()) > def.maxShownCount)
                    list.erase(list.begin());
            }
        }
        if (cancelled)
            break;
        ++groupNumber;
    }
    for (int i = 0; i < n; ++i) {
        joinNeighbours(found[size_t(i)]);
        int k = 0;
        for (auto &entry : found[size_t(i)]) {
            GridFeatureMarker &marker = entry.second.marker;
            if (marker.cells.isEmpty())
                continue;
            finishMarker(marker);
            // This replaces the provisional name. Numbers rise with the score and are given before
            // the reversal, so of three markers the one at the front is Marker3.
            marker.name = QStringLiteral("Criterion%1-Marker%2").arg(i + 1).arg(++k);
            result[size_t(i)].push_back(marker);
        }
        std::reverse(result[size_t(i)].begin(), result[size_t(i)].end());
    }
}

/*
 * Compares the mean heights of two layers cell by cell within a polygon and sums the differences
 * as areas and volumes. execute walks the survey cells in the polygon's bounding box, finds how
 * much of a cell lies inside, looks up the reference cell with the same index and passes both
 * means to addCell. The sums are public members that resetSums clears at the start of a
 * comparison, so tolerances must be set before execute, as addCell applies them while summing.
 * polygonAreaInRect supplies the area of cells cut by the outline.
 */
#include "grid/tools/ToolDredgeVolume.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "math/Point3D.h"
#include "util/IProgress.h"

#include <cmath>
#include <vector>

namespace Tvl::Grid {

namespace {

struct P
{
    double x;
    double y;
};

// Clips the ring against one half-plane of the rectangle (Sutherland-Hodgman); the rectangle
// is convex, so the clipped ring keeps the area of the overlap even for concave polygons.
template <typename Inside, typename Cross>
std::vector<P> clipEdge(const std::vector<P> &ring, Inside inside, Cross cross)
{
    std::vector<P> out;
    if (ring.empty())
        return out;
    // Starting from the last vertex makes the closing edge of the ring the first one tested.
    P prev = ring.back();
    bool prevIn = inside(prev);
    for (const P &cur : ring) {
        const bool curIn = inside(cur);
        // The crossing goes in before the current vertex, which keeps the output in ring order.
        if (curIn != prevIn)
            out.push_back(cross(prev, cur));
        if (curIn)
            out.push_back(cur);
        prev = cur;
        prevIn = curIn;
    }
    return out;
}

} // namespace

double polygonAreaInRect(const Math::PolyLine3D &polygon, const Math::Rect2D &rect)
{
    std::vector<P> ring;
    for (const Math::Point3D &v : polygon.points())
        ring.push_back({v.x, v.y});
    // Sorting the sides makes the result independent of whether top is the larger or the smaller
    // y.
    const double l = std::min(rect.left, rect.right);
    const double r = std::max(rect.left, rect.right);
    const double b = std::min(rect.bottom, rect.top);
    const double t = std::max(rect.bottom, rect.top);
    // clipEdge calls this only for ends on different sides of the line, so c.x - a.x is never 0.
    // From (0, 0) to (4, 8), x = 1 gives y = 0 + 8 * 1 / 4 = 2.
    auto atX = [](const P &a, const P &c, double x) {
        return P{x, a.y + (c.y - a.y) * (x - a.x) / (c.x - a.x)};
    };
    auto atY = [](const P &a, const P &c, double y) {
        return P{a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y), y};
    };
    ring = clipEdge(ring, [&](const P &p) { return p.x >= l; },
        [&](const P &a, const P &c) { return atX(a, c, l); });
    ring = clipEdge(ring, [&](const P &p) { return p.x <= r; },
        [&](const P &a, const P &c) { return atX(a, c, r); });
    ring = clipEdge(ring, [&](const P &p) { return p.y >= b; },
        [&](const P &a, const P &c) { return atY(a, c, b); });
    ring = clipEdge(ring, [&](const P &p) { return p.y <= t; },
        [&](const P &a, const P &c) { return atY(a, c, t); });
    // Shoelace sum, twice the signed area: a 2 by 2 square gives 8 or -8 depending on its
    // direction, hence fabs and the halving. An empty ring skips the loop and gives 0.
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const P &a = ring[i];
        const P &c = ring[(i + 1) % ring.size()];
        twice += a.x * c.y - c.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

ToolDredgeVolume::ToolDredgeVolume(
    Grid &grid, const Math::PolyLine3D &area, int32_t surveyLayer, int32_t referenceLayer)
    : ExecToolBase(grid, surveyLayer)
    , m_inside(area, false)
    , m_polygon(area)
    , m_referenceLayer(referenceLayer)
{
    // With an index outside the grid's layers m_reference stays null, and execute then returns
    // false.
    if (referenceLayer >= 0 && referenceLayer < grid.layerCount())
        m_reference = std::make_unique<ToolCellFinder>(grid, referenceLayer);
}

ToolDredgeVolume::~ToolDredgeVolume() = default;

void ToolDredgeVolume::setUpperTolerance(double value)
{
    m_upper = std::fabs(value);
    // The flag tells a tolerance of 0 from one that was not set; without it addCell leaves the
    // tolerance sums at 0.
    m_upperSet = true;
}

void ToolDredgeVolume::setLowerTolerance(double value)
{
    m_lower = std::fabs(value);
    m_lowerSet = true;
}

bool ToolDredgeVolume::hasReference() const
{
    return m_referenceLayer >= 0 && m_referenceLayer < m_grid.layerCount()
        && m_grid.layerPartitionCount(m_referenceLayer) > 0;
}

double ToolDredgeVolume::meanSurveyHeight() const
{
    // The sum is weighted by area: cells of area 1 at -10 and area 0.5 at -13 give -16.5 / 1.5 =
    // -11.
    return comparedArea > 0.0 ? surveyHeightSum / comparedArea : 0.0;
}

double ToolDredgeVolume::meanReferenceHeight() const
{
    return comparedArea > 0.0 ? referenceHeightSum / comparedArea : 0.0;
}

void ToolDredgeVolume::resetSums()
{
    comparedArea = surveyHeightSum = referenceHeightSum = 0.0;
    underDredgeVolume = underDredgeArea = overDredgeVolume = overDredgeArea = 0.0;
    volumeAboveUpperTolerance = volumeBelowLowerTolerance = volumeAboveLowerTolerance = 0.0;
}

void ToolDredgeVolume::addCell(double a, double survey, double reference)
{
    const double dz = survey - reference;
    comparedArea += a;
    surveyHeightSum += survey * a;
    referenceHeightSum += reference * a;
    if (dz > 0.0) {
        underDredgeVolume += dz * a;
        underDredgeArea += a;
    } else if (dz < 0.0) {
        overDredgeVolume += std::fabs(dz) * a;
        overDredgeArea += a;
    }
    if (m_upperSet && dz > m_upper)
        volumeAboveUpperTolerance += (dz - m_upper) * a;
    if (m_lowerSet && dz < -m_lower)
        volumeBelowLowerTolerance += std::fabs(dz + m_lower) * a;
    if (m_lowerSet && dz > -m_lower)
        volumeAboveLowerTolerance += std::fabs(dz + m_lower) * a;
}

bool ToolDredgeVolume::execute(Util::IProgress *progress)
{
    if (progress)
        progress->setProgress(0);
    if (!m_reference)
        return false;
    resetSums();
    if (m_inside.count() < 3)
        return false;
    const double s = m_grid.cellSize();
    const double h = s / 2.0;
    CellIterator cells(m_grid, m_polygon.boundingRect(), m_layerIndex);
    while (Cell *cell = cells.nextValid()) {
        const Math::Point3D c = cells.cellCentre();
        // The corners run top left, top right, bottom right, bottom left; the number of them
        // inside decides how the cell's area is found.
        const double cx[4] = {c.x - h, c.x + h, c.x + h, c.x - h};
        const double cy[4] = {c.y + h, c.y + h, c.y - h, c.y - h};
        int inside = 0;
        for (int k = 0; k < 4; ++k)
            inside += m_inside.contains(cx[k], cy[k]) ? 1 : 0;
        if (inside > 0 && cell->count() > 0) {
            // Four corners inside count as the full cell without clipping; one to three need the
            // clipped area.
            const double a = inside == 4
                ? s * s
                : polygonAreaInRect(m_polygon, Math::Rect2D(c.x - h, c.y + h, c.x + h, c.y - h));
            int32_t column = 0;
            int32_t row = 0;
            cells.cellIndex(column, row);
            const Cell *reference = m_reference->cellAt(column, row);
            // A cell without reference data adds nothing, not even to comparedArea, so the means
            // cover the same cells in both layers.
            if (reference && reference->count() > 0)
                addCell(a, cell->mean(), reference->mean());
        }
        if (progress && progress->setProgress(cells.progress()))
            return false;
    }
    return comparedArea > 0.0;
}

} // namespace Tvl::Grid

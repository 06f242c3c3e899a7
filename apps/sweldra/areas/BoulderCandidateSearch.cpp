/*
 * Finds boulders as nested closed contours and checks them against the grid. The steps run in
 * order: findContourCandidates collects rings, buildCandidates nests them into candidates,
 * measureCandidates replaces the contour levels by cell heights, and rejectCandidates sets the
 * status. Candidates point into the rings vector, so it must stay alive, and must not be resized
 * or sorted, as long as they are in use.
 */
#include "areas/BoulderCandidateSearch.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/Bearings.h"
#include "math/PointInPolygon.h"
#include "util/IProgress.h"
#include "util/areas/CadObjectCollection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BoulderDetect {

using Tvl::Math::PointInPolygon;
using Tvl::Math::PolyLine3D;

namespace {

// The box may have either side as its length, so sizes are compared through this and shorter.
double longer(const Tvl::Math::OrientedBox2D &box)
{
    return std::max(box.length(), box.width());
}

double shorter(const Tvl::Math::OrientedBox2D &box)
{
    return std::min(box.length(), box.width());
}

// The shape and area tests of a foot ring; false skips the ring.
bool ringPasses(const ContourRing &ring, const BoulderSearchParameters &settings,
    const PointInPolygon *searchArea)
{
    const double l = longer(ring.box);
    const double w = shorter(ring.box);
    if (l > settings.maxLength)
        return false;
    // A box without width has an endless ratio.
    if (settings.useMaxLengthWidthRatio && !(w > 0.0 && l / w <= settings.maxLengthWidthRatio))
        return false;
    // Compares the contour's length with the perimeter of the ellipse that fits the box. A 4 by 2
    // box has half axes 2 and 1 and a perimeter of about 9.69; a contour of 10.66 is 10 percent
    // off. The test on e guards the division.
    if (settings.useNonEllipticalTolerance != 0) {
        const double e = Tvl::Math::ellipsePerimeter(l / 2.0, w / 2.0);
        const double p = ring.contour->length2D();
        if (!(e > 0.0) || std::abs(1.0 - p / e) * 100.0 > settings.nonEllipticalTolerancePercentage)
            return false;
    }
    // The corners of the box are tested, not the contour, so a ring near the border can fail
    // although its contour lies inside.
    if (searchArea) {
        const PolyLine3D corners = ring.box.toPolyLine();
        for (const Tvl::Math::Point3D &corner : corners.points())
            if (!searchArea->contains(corner.x, corner.y))
                return false;
    }
    return true;
}

} // namespace

// Appends to rings without clearing them. The result counts the lines looked at, open ones
// included, not the rings found; -1 means cancelled, with the rings so far kept.
int64_t findContourCandidates(const Tvl::Util::CadObjectCollection &contours,
    std::vector<ContourRing> &rings, double minSize, double maxSize, Tvl::Util::IProgress *progress)
{
    int64_t total = 0;
    for (const Tvl::Util::CadObject &object : contours.objects)
        total += int64_t(object.lines.size());
    int64_t looked = 0;
    for (const Tvl::Util::CadObject &object : contours.objects) {
        for (const PolyLine3D &line : object.lines) {
            ++looked;
            if (line.isClosed()) {
                ContourRing ring(line);
                // Both limits are exclusive: a ring exactly at one of them is left out.
                if (shorter(ring.box) > minSize && longer(ring.box) < maxSize)
                    rings.push_back(ring);
            }
            if (progress && progress->setProgress(int(looked * 100 / total)))
                return -1;
        }
    }
    return looked;
}

void buildCandidates(BoulderContainer &container, const BoulderSearchParameters &settings,
    std::vector<ContourRing> &rings, int minimumNesting)
{
    // Largest first, so the rings that can lie inside ring i all come after it. This has to happen
    // before the first pointer into rings is taken.
    std::stable_sort(rings.begin(), rings.end(),
        [](const ContourRing &a, const ContourRing &b) { return a.area > b.area; });
    std::unique_ptr<PointInPolygon> searchArea;
    if (settings.searchArea.count() >= 2)
        searchArea = std::make_unique<PointInPolygon>(settings.searchArea, true);
    for (size_t i = 0; i < rings.size(); ++i) {
        ContourRing &outer = rings[i];
        // A ring already used belongs to an earlier group and starts no new one. A ring that fails
        // the tests is not marked, and the rings within it can still become feet themselves.
        if (outer.used || !ringPasses(outer, settings, searchArea.get()))
            continue;
        const PointInPolygon inside(*outer.contour, true);
        std::vector<const ContourRing *> found;
        for (size_t j = i + 1; j < rings.size(); ++j) {
            ContourRing &inner = rings[j];
            // Inner rings must be strictly higher, which leaves out hollows. The cheap bounds test
            // comes before the test of every point.
            if (inner.used || !(inner.level > outer.level)
                || !outer.bounds.containsRect(inner.bounds) || !inside.containsAll(*inner.contour))
                continue;
            // The foot joins with its first inner ring, so a ring with nothing inside leaves the
            // list empty.
            if (found.empty()) {
                found.push_back(&outer);
                outer.used = true;
            }
            found.push_back(&inner);
            inner.used = true;
        }
        // The foot counts: a minimum of 3 means a foot and two rings above it. The minimum must be
        // at least 1, as front and back below need a filled list.
        if (int(found.size()) < minimumNesting)
            continue;
        // The rings were found by area, not by level. The foot still ends up first, since the
        // others are strictly higher: levels -12, -11.5 and -11 give a seabed of -12 and a top of
        // -11.
        std::stable_sort(found.begin(), found.end(),
            [](const ContourRing *a, const ContourRing *b) { return a->level < b->level; });
        BoulderCandidate candidate;
        candidate.rings = found;
        candidate.footArea = found.front()->area;
        candidate.seabedMean = found.front()->level;
        candidate.top = found.back()->level;
        candidate.footBox = outer.box;
        candidate.length = longer(outer.box);
        candidate.width = shorter(outer.box);
        container.push_back(candidate);
    }
}

void measureCandidates(BoulderContainer &container, Tvl::Grid::Grid &grid)
{
    const double s = grid.cellSize();
    const double h = s / 2.0;
    Tvl::Grid::ToolCellFinder finder(grid, 0);
    for (BoulderCandidate &candidate : container) {
        if (candidate.rings.empty())
            continue;
        const PolyLine3D &topRing = *candidate.rings.back()->contour;
        const PointInPolygon top(topRing, true);
        Tvl::Grid::CellIterator cells(grid, topRing.boundingRect(), 0);
        double highest = -std::numeric_limits<double>::infinity();
        while (Tvl::Grid::Cell *cell = cells.nextValid()) {
            if (cell->count() < 1)
                continue;
            const Tvl::Math::Point3D c = cells.cellCentre();
            // A cell counts when its centre or one of its corners is inside, so cells cut by the
            // edge of a small top ring are not lost.
            if (top.contains(c.x, c.y) || top.contains(c.x - h, c.y + h)
                || top.contains(c.x + h, c.y + h) || top.contains(c.x + h, c.y - h)
                || top.contains(c.x - h, c.y - h))
                highest = std::max(highest, cell->mean());
        }
        // Still infinite when no cell matched; the top then keeps the contour level.
        if (std::isfinite(highest))
            candidate.top = highest;

        // Half a cell outside the foot ring: the seabed around it.
        PolyLine3D around = *candidate.rings.front()->contour;
        around.offsetPolygon(h);
        double lowest = std::numeric_limits<double>::infinity();
        double sum = 0.0;
        int n = 0;
        // Samples the grid at the vertices of the widened ring. Two vertices in one cell count
        // twice in the mean.
        for (const Tvl::Math::Point3D &p : around.points()) {
            int32_t column = 0;
            int32_t row = 0;
            if (!grid.cellIndexAt(p.x, p.y, column, row))
                continue;
            const Tvl::Grid::Cell *cell = finder.cellAt(column, row);
            if (!cell || cell->count() < 1)
                continue;
            lowest = std::min(lowest, cell->mean());
            sum += cell->mean();
            ++n;
        }
        // Without a single sample the mean stays at the foot ring's level.
        if (n > 0) {
            candidate.seabedMinimum = lowest;
            candidate.seabedMean = sum / n;
        }
    }
}

// Needs the measured heights. Candidates stay in the container and get the first reason that
// applies: a top of -10.2 over a seabed minimum of -11.0 is 0.8 high and too low for a minimum of
// 1.0, whatever its width. Values equal to a limit pass.
void rejectCandidates(BoulderContainer &container, const BoulderSearchParameters &settings)
{
    for (BoulderCandidate &candidate : container) {
        // An earlier rejection keeps its reason.
        if (candidate.status != BoulderCandidate::Accepted)
            continue;
        if (settings.minHeightAboveSeabed > candidate.top - candidate.seabedMinimum)
            candidate.status = BoulderCandidate::TooLow;
        else if (settings.minWidth > candidate.width)
            candidate.status = BoulderCandidate::TooNarrow;
        else if (candidate.length > settings.maxLength)
            candidate.status = BoulderCandidate::TooLong;
    }
}

} // namespace BoulderDetect

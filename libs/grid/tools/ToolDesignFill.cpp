/*
 * Fills one grid layer with design heights, area by area. The run joins the areas if asked, gives
 * the grid an origin if it has none, estimates the work, then visits the cells of an area's
 * bounding box and, on request, those under its outline. prepareArea has to come before
 * designValue and insidePoint, since it sets the polygon test, the triangle index and the area
 * pointer they read. A cell is written only when its point lies inside and has a design value. A
 * cancel travels from step back through execute, and cells already written stay written.
 */
#include "grid/tools/ToolDesignFill.h"

#include "data/results/PingBeam.h"
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/ToolHitCellsByLine.h"
#include "grid/tools/TriangleIndex.h"
#include "grid/tools/Triangulation.h"
#include "math/TinTriangle.h"
#include "util/IProgress.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tvl::Grid {

ToolDesignFill::ToolDesignFill(Grid &grid, int32_t layerIndex)
    : ExecToolBase(grid, layerIndex)
{ }

ToolDesignFill::~ToolDesignFill() = default;

bool ToolDesignFill::step(Util::IProgress *progress)
{
    ++m_processed;
    if (!progress)
        return true;
    // m_total is an estimate from areas and lengths, so the count can pass it: 20 cells done of an
    // estimated 13 would be 153 percent and is shown as 99. A total of 0 gives 0 instead of a
    // division by zero.
    const uint64_t percent = m_total > 0 ? std::min<uint64_t>(m_processed * 100 / m_total, 99) : 0;
    return !progress->setProgress(static_cast<int>(percent));
}

void ToolDesignFill::prepareArea(const Math::PolyLine3D &area)
{
    // Only a pointer is kept, so the area must outlive the insidePoint calls. This holds because
    // execute passes an element of m_settings.areas and leaves that vector alone while filling.
    m_area = &area;
    m_triangles.reset();
    if (m_settings.fillMode == 2) {
        Math::Triangulation triangulation(
            m_settings.limitEdgeLength ? m_settings.edgeLengthLimit : DBL_MAX);
        const int n = static_cast<int>(area.count());
        triangulation.resize(n);
        // setPoint gets no z; the heights reach TriangleIndex through area.points(), whose order
        // the index i follows.
        for (int i = 0; i < n; ++i)
            triangulation.setPoint(i, area.at(i).x, area.at(i).y, i);
        triangulation.triangulate();
        m_triangles = std::make_unique<Math::TriangleIndex>(triangulation, area.points());
    }
    // For merged areas the convex hull decides what is inside, so cells in the gaps between the
    // joined areas count too.
    m_inside.setPolygon(m_settings.mergeAreas ? area.convexHull() : area, true);
}

bool ToolDesignFill::designValue(double x, double y, double &value)
{
    if (m_settings.fillMode == 1) {
        value = m_settings.constantHeight;
    } else if (m_settings.fillMode == 2 && m_triangles) {
        // A point without a triangle has no height, and its cell keeps what it held.
        const Math::TinTriangle *triangle = m_triangles->triangleAt(x, y);
        if (!triangle)
            return false;
        value = Math::interpolateInTriangle(*triangle, x, y);
    } else {
        return false;
    }
    // DBL_MAX means "no value" here, so a constant height of DBL_MAX writes nothing.
    return value != DBL_MAX;
}

// Looks for a point of the cell that lies inside the area, in three tries: the cell centre, the
// centroid of the outline piece within the cell, then the vertex of that piece nearest to the
// centroid. The point found is also where the design height is taken. When all three fail, point
// is left untouched.
bool ToolDesignFill::insidePoint(int32_t column, int32_t row, Math::Point3D &point) const
{
    const Math::Point3D centre = m_grid.cellCentre(column, row);
    if (m_inside.contains(centre.x, centre.y)) {
        point = centre;
        return true;
    }
    Math::Rect2D square = m_cellSquare;
    square.moveCenterTo(centre);
    const Math::PolyLine3D clipped = m_area->clipToRect(square);
    if (clipped.isEmpty())
        return false;
    const Math::Point3D mean = clipped.centroid();
    if (m_inside.contains(mean.x, mean.y)) {
        point = mean;
        return true;
    }
    // The centroid of a bent piece can fall outside the polygon, while the piece's own vertices
    // come from the outline. The distance counts z as well as x and y.
    const Math::Point3D *nearest = nullptr;
    double best = DBL_MAX;
    for (const Math::Point3D &p : clipped.points()) {
        const double d = std::hypot(p.x - mean.x, p.y - mean.y, p.z - mean.z);
        if (d < best) {
            best = d;
            nearest = &p;
        }
    }
    if (nearest && m_inside.contains(nearest->x, nearest->y)) {
        point = *nearest;
        return true;
    }
    return false;
}

void ToolDesignFill::writeCell(
    ToolCellFinder &finder, int32_t column, int32_t row, double x, double y, double value)
{
    // An existing cell has its content overwritten directly. Otherwise the value goes in as a
    // sounding, and x and y then decide which cell receives it, so they must lie within the wanted
    // one.
    if (Cell *cell = finder.cellAt(column, row)) {
        cell->add(value, true, m_settings.time, Overwrite);
        return;
    }
    Data::PingBeam beam;
    beam.easting = x;
    beam.northing = y;
    beam.height = value;
    layer()->addValue(beam);
}

bool ToolDesignFill::execute(Util::IProgress *progress)
{
    if (m_settings.areas.empty() || !layer())
        return false;
    if (progress)
        progress->setProgress(0);
    // A lone area has nothing to merge; clearing the flag keeps prepareArea from replacing a
    // concave outline with its hull.
    if (m_settings.areas.size() == 1)
        m_settings.mergeAreas = false;
    if (m_settings.mergeAreas) {
        Math::PolyLine3D &first = m_settings.areas.front();
        for (size_t i = 1; i < m_settings.areas.size(); ++i)
            first.append(m_settings.areas[i]);
        m_settings.areas.resize(1);
    }

    const double cellSize = m_grid.cellSize();
    // The half width is the largest double below half a cell, which keeps the square a touch
    // smaller than the cell.
    m_cellSquare.set(-std::nextafter(cellSize / 2.0, 0.0), std::nextafter(cellSize / 2.0, 0.0),
        std::nextafter(cellSize / 2.0, 0.0), -std::nextafter(cellSize / 2.0, 0.0));
    // Cell indices depend on the origin, so it has to be set before the first cellIndexAt call
    // below.
    if (!m_grid.hasOrigin() && !m_settings.areas.front().isEmpty()) {
        const Math::Point3D &p = m_settings.areas.front().at(0);
        m_grid.setOrigin(p.x, p.y, cellSize, true);
    }

    // A far or non-finite vertex would make the cell range unbounded: such an area is skipped.
    const auto cellRange = [this](const Math::Rect2D &box, int32_t &left, int32_t &bottom,
                               int32_t &right, int32_t &top) {
        return m_grid.cellIndexAt(box.left, box.bottom, left, bottom)
            && m_grid.cellIndexAt(box.right, box.top, right, top);
    };
    // Estimates the work for the progress, passing over the same areas as the fill loop. A box of
    // 10 by 5 with cell size 2 adds 50 / 4 = 12.5, which rounds up to 13 cells.
    double areaSum = 0.0;
    double lengthSum = 0.0;
    for (const Math::PolyLine3D &area : m_settings.areas) {
        const Math::Rect2D box = area.boundingRect();
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
        int32_t top = 0;
        if (area.isEmpty() || !cellRange(box, left, bottom, right, top))
            continue;
        areaSum += (box.right - box.left) * (box.top - box.bottom);
        lengthSum += area.length2D();
    }
    m_total = static_cast<uint64_t>(std::ceil(areaSum / (cellSize * cellSize)));
    if (m_settings.fillOutlineCells)
        m_total += static_cast<uint64_t>(std::ceil(lengthSum / cellSize));
    m_processed = 0;
    m_skippedAreas = 0;

    ToolCellFinder finder(m_grid, m_layerIndex);
    for (const Math::PolyLine3D &area : m_settings.areas) {
        if (area.isEmpty())
            continue;
        const Math::Rect2D box = area.boundingRect();
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
        int32_t top = 0;
        if (!cellRange(box, left, bottom, right, top)) {
            ++m_skippedAreas;
            continue;
        }
        prepareArea(area);

        double value = 0.0;
        for (int32_t c = left; c <= right; ++c) {
            for (int32_t r = bottom; r <= top; ++r) {
                const Math::Point3D centre = m_grid.cellCentre(c, r);
                if (m_inside.contains(centre.x, centre.y) && designValue(centre.x, centre.y, value))
                    writeCell(finder, c, r, centre.x, centre.y, value);
                if (!step(progress))
                    return false;
            }
        }

        if (!m_settings.fillOutlineCells)
            continue;
        // The outline is closed on a copy, so that the edge from the last vertex back to the first
        // is also searched for cells.
        Math::PolyLine3D outline = area;
        const Math::Point3D &first = outline.at(0);
        const Math::Point3D &last = outline.at(outline.count() - 1);
        // The explicit Point3D copy matters: first refers into outline, whose storage may move
        // while the point is added.
        if (first.x != last.x || first.y != last.y || first.z != last.z)
            outline.addPoint(Math::Point3D(first));
        ToolHitCellsByLine hits(m_grid, m_layerIndex, outline);
        hits.execute(nullptr);
        // Cells whose centre is inside come up again here and get the same value once more; what
        // this pass adds is cells that the area covers without reaching their centre.
        for (const auto &cell : hits.hitCells()) {
            Math::Point3D point;
            if (insidePoint(cell.first, cell.second, point) && designValue(point.x, point.y, value))
                writeCell(finder, cell.first, cell.second, point.x, point.y, value);
            if (!step(progress))
                return false;
        }
    }
    return true;
}

} // namespace Tvl::Grid

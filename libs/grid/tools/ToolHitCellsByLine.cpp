#include "grid/tools/ToolHitCellsByLine.h"

#include "grid/Grid.h"

#include <algorithm>

namespace Tvl::Grid {

ToolHitCellsByLine::ToolHitCellsByLine(Grid &grid, int32_t layerIndex)
    : ExecToolBase(grid, layerIndex)
{ }

ToolHitCellsByLine::ToolHitCellsByLine(Grid &grid, int32_t layerIndex, const Math::PolyLine3D &line)
    : ExecToolBase(grid, layerIndex)
    , m_line(line)
{ }

bool ToolHitCellsByLine::execute(Util::IProgress * /*progress*/)
{
    m_hitCells.clear();
    m_hitCells.rehash(8);
    if (m_line.isEmpty())
        return false;
    const double half = m_grid.cellSize() / 2.0;
    m_cellSquare.set(-half, half, half, -half);

    int32_t column = 0;
    int32_t row = 0;
    if (m_line.count() == 1) {
        const Math::Point3D &p = m_line.at(0);
        if (m_grid.cellIndexAt(p.x, p.y, column, row))
            m_hitCells.emplace(column, row);
        return !m_hitCells.empty();
    }

    for (uint32_t i = 1; i < m_line.count(); ++i) {
        const Math::Point3D &a = m_line.at(i - 1);
        const Math::Point3D &b = m_line.at(i);
        // Not Rect2D::extendTo: a first end at (0, 0) would be taken for the null rectangle.
        const Math::Rect2D box(
            std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y));
        int32_t left = 0;
        int32_t bottom = 0;
        int32_t right = 0;
        int32_t top = 0;
        // Vertices far outside the index range or not finite give no cells.
        if (!m_grid.cellIndexAt(box.left, box.bottom, left, bottom)
            || !m_grid.cellIndexAt(box.right, box.top, right, top))
            continue;
        // Floor indices miss the cells below and left of a box edge lying on a grid line,
        // which a touching segment also hits: one more column and row on that side.
        for (int32_t r = bottom - 1; r <= top; ++r) {
            for (int32_t c = left - 1; c <= right; ++c) {
                Math::Rect2D square = m_cellSquare;
                square.moveCenterTo(m_grid.cellCentre(c, r));
                double x1 = a.x;
                double y1 = a.y;
                double x2 = b.x;
                double y2 = b.y;
                if (square.intersectsSegmentXY(x1, y1, x2, y2))
                    m_hitCells.emplace(c, r);
            }
        }
    }
    return !m_hitCells.empty();
}

} // namespace Tvl::Grid

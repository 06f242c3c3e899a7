#pragma once

#include <QtGlobal>

#include <memory>

namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::Filter {
struct sPatch;
struct sPatchCell;
} // namespace Tvl::Filter
namespace Tvl::Grid {
class Grid;
class ToolCellFinder;
} // namespace Tvl::Grid
namespace Tvl::Math {
struct Rect2D;
}

// Cuts a patch over the cells of a rectangle of the project grid (grown by border cells) and
// gives a footprint its cell, with the cell's centre and reference height set on first use.
class PatchCellPlacer
{
public:
    PatchCellPlacer(Tvl::Grid::Grid &grid, bool withReference);
    ~PatchCellPlacer();
    PatchCellPlacer(const PatchCellPlacer &) = delete;
    PatchCellPlacer &operator=(const PatchCellPlacer &) = delete;

    // The own cell range of the rectangle; false without grid origin.
    bool cellRange(const Tvl::Math::Rect2D &rect, qint32 &firstColumn, qint32 &firstRow,
        qint32 &lastColumn, qint32 &lastRow) const;
    // A patch of the own cells, its block grown by border cells, all cells empty.
    std::shared_ptr<Tvl::Filter::sPatch> makePatch(qint32 firstColumn, qint32 firstRow,
        qint32 lastColumn, qint32 lastRow, qint32 borderCells, double cellSize) const;
    // The footprint's cell in the patch's block; null outside it.
    Tvl::Filter::sPatchCell *cellOf(Tvl::Filter::sPatch &patch, const Tvl::Data::PingBeam &beam) const;
    // Centre and (when asked for) reference height of the cell, and its kind.
    void claim(Tvl::Filter::sPatchCell &cell, qint32 kind);

private:
    Tvl::Grid::Grid &m_grid;
    bool m_withReference;
    std::unique_ptr<Tvl::Grid::ToolCellFinder> m_references;
};

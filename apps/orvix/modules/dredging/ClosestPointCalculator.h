#pragma once

#include "math/PolyLine3D.h"

#include <QHash>
#include <QPair>

#include <cstdint>
#include <memory>
#include <vector>

class GridHandling;

namespace Tvl::Grid {
class Grid;
}

namespace Tvl::Dredge {

class DredgeEntry;

// The tool's point with the least clearance above the surveyed bottom: the lowest world
// point of each grid cell the tool covers goes to the online grid, which picks one.
class ClosestPointCalculator
{
public:
    struct Result
    {
        int index = -1;
        double surveyedDepth = 0.0;
    };

    // The grid outlives the calculator.
    explicit ClosestPointCalculator(GridHandling &grid);
    virtual ~ClosestPointCalculator();

    Result calculate(const DredgeEntry &entry, double cellSize);

    // One point per covered cell, in the order the cells were first met.
    const Math::PolyLine3D &cellPoints() const { return m_cellPoints; }

private:
    struct CellEntry
    {
        int32_t column = 0;
        int32_t row = 0;
        int pointIndex = 0;
    };

    GridHandling &m_grid;
    // Only its origin and cell size are used.
    std::unique_ptr<Grid::Grid> m_indexGrid;
    QHash<QPair<int32_t, int32_t>, int> m_cellPositions; // into m_cells
    std::vector<CellEntry> m_cells;
    Math::PolyLine3D m_cellPoints;
};

} // namespace Tvl::Dredge

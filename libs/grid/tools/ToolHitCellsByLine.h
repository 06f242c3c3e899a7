#pragma once

#include "grid/tools/ExecToolBase.h"
#include "math/PolyLine3D.h"

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>

namespace Tvl::Grid {

// Global (column, row) of a cell, hashed as (column << 32) | row.
struct CellIndexHash
{
    size_t operator()(const std::pair<int32_t, int32_t> &cell) const
    {
        const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(cell.first)) << 32)
            | static_cast<uint32_t>(cell.second);
        return std::hash<uint64_t>()(key);
    }
};

// The cells a polyline crosses. A segment that only touches a cell's edge or corner hits it,
// so a segment along a grid line hits the cells on both sides.
class ToolHitCellsByLine : public ExecToolBase
{
public:
    using CellSet = std::unordered_set<std::pair<int32_t, int32_t>, CellIndexHash>;

    ToolHitCellsByLine(Grid &grid, int32_t layerIndex);
    ToolHitCellsByLine(Grid &grid, int32_t layerIndex, const Math::PolyLine3D &line);

    // progress is not used; true when some cell was hit.
    bool execute(Util::IProgress *progress) override;
    const CellSet &hitCells() const { return m_hitCells; }

private:
    CellSet m_hitCells;
    Math::PolyLine3D m_line;
    Math::Rect2D m_cellSquare;
};

} // namespace Tvl::Grid

#pragma once

#include "grid/tools/DesignFillSettings.h"
#include "grid/tools/ExecToolBase.h"
#include "math/PointInPolygon.h"

#include <cstdint>
#include <memory>

namespace Tvl::Math {
class TriangleIndex;
}

namespace Tvl::Grid {

class ToolCellFinder;

// Writes design heights into the cells inside design areas and on their outlines, overwriting
// what the cells held.
class ToolDesignFill : public ExecToolBase
{
public:
    ToolDesignFill(Grid &grid, int32_t layerIndex);
    ~ToolDesignFill() override;

    void setSettings(const DesignFillSettings &settings) { m_settings = settings; }
    const DesignFillSettings &settings() const { return m_settings; }

    // False without an area or when cancelled.
    bool execute(Util::IProgress *progress) override;

    // Areas left out because their extent is not finite or lies beyond the cell index range.
    int32_t skippedAreaCount() const { return m_skippedAreas; }

private:
    void prepareArea(const Math::PolyLine3D &area);
    // False when the point has no design value.
    bool designValue(double x, double y, double &value);
    bool insidePoint(int32_t column, int32_t row, Math::Point3D &point) const;
    void writeCell(
        ToolCellFinder &finder, int32_t column, int32_t row, double x, double y, double value);
    // False when the progress asked to cancel.
    bool step(Util::IProgress *progress);

    DesignFillSettings m_settings;
    Math::Rect2D m_cellSquare;
    const Math::PolyLine3D *m_area = nullptr;
    std::unique_ptr<Math::TriangleIndex> m_triangles;
    Math::PointInPolygon m_inside;
    uint64_t m_processed = 0;
    uint64_t m_total = 0;
    int32_t m_skippedAreas = 0;
};

} // namespace Tvl::Grid

#pragma once

#include "grid/tools/ExecToolBase.h"
#include "math/Rect2D.h"

#include <cstdint>
#include <limits>

namespace Tvl::Grid {

// Summary of one layer, or of the cells of an area in it: cells and values, the lowest and
// highest value, the mean of the cell means and the mean of the cell standard deviations.
class ToolOverallStatistics : public ExecToolBase
{
public:
    ToolOverallStatistics(Grid &grid, int32_t layerIndex);

    // True when at least one value was counted; a cancel keeps what was counted so far.
    bool execute(Util::IProgress *progress) override;

    // A null area (the default) means the whole layer.
    void setArea(const Math::Rect2D &area) { m_area = area; }
    const Math::Rect2D &area() const { return m_area; }

    double meanOfCellMeans() const;
    // Over the cells of two or more values.
    double meanStdDev() const;
    // Whole values per cell with data.
    int32_t meanValuesPerCell() const;
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    int32_t cellsWithData() const { return m_cellsWithData; }
    int32_t valueCount() const { return m_values; }

private:
    void count(const Cell &cell);

    Math::Rect2D m_area { 0.0, 0.0, 0.0, 0.0 };
    double m_sumOfMeans = 0.0;
    int32_t m_cellsWithData = 0;
    double m_sumOfStdDevs = 0.0;
    int32_t m_cellsWithTwo = 0;
    int32_t m_values = 0;
    double m_minimum = std::numeric_limits<double>::max();
    double m_maximum = -std::numeric_limits<double>::max();
};

} // namespace Tvl::Grid

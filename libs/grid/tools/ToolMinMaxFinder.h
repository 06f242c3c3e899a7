#pragma once

#include "grid/tools/ExecToolBase.h"
#include "math/Rect2D.h"

#include <functional>

namespace Tvl::Grid {

class Cell;

// The smallest and largest value of one cell attribute in a layer, over an area or, with a
// null area, the whole layer. A cell counts when it holds soundings, for Reject Count when it
// holds rejected ones; Survey Accuracy never counts.
class ToolMinMaxFinder : public ExecToolBase
{
public:
    ToolMinMaxFinder(Grid &grid, int32_t layerIndex, int32_t attribute = 1);

    // False without a layer, on cancel, or when no cell gave a value (the bounds stay 0).
    bool execute(Util::IProgress *progress) override;

    Math::Rect2D area;
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double minimumRounded(unsigned decimals) const;
    double maximumRounded(unsigned decimals) const;

    // Visits the cells of the layer (inside the area when it is not null), reporting
    // progress; the visitor gets the cell and its global column and row. False on cancel.
    static bool visitCells(Grid &grid, int32_t layerIndex, const Cell &prototype,
        const Math::Rect2D &area, Util::IProgress *progress,
        const std::function<void(Cell &, int32_t, int32_t)> &visit);

protected:
    bool storeBounds(double low, double high);

    double m_minimum = 0.0;
    double m_maximum = 0.0;

private:
    int32_t m_attribute = 1;
};

// The smallest and largest difference between the cells of a layer and the cells at the same
// place in a reference layer. Value kinds: 1 minimum, 2 maximum, others the mean.
class ToolDifferenceFinder : public ToolMinMaxFinder
{
public:
    ToolDifferenceFinder(Grid &grid, int32_t layerIndex, int32_t valueKind, Grid &reference,
        int32_t referenceLayerIndex, int32_t referenceValueKind);
    ToolDifferenceFinder(Grid &grid, int32_t layerIndex, int32_t valueKind,
        int32_t referenceLayerIndex, int32_t referenceValueKind);
    ~ToolDifferenceFinder() override;

    bool execute(Util::IProgress *progress) override;

private:
    int32_t m_valueKind = 3;
    int32_t m_referenceValueKind = 3;
    std::unique_ptr<class ToolCellFinder> m_referenceFinder;
};

} // namespace Tvl::Grid

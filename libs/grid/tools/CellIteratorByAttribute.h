#pragma once

#include "grid/tools/CellIterator.h"
#include "grid/tools/ToolCellFinder.h"

#include <functional>
#include <memory>

namespace Tvl::Grid {

// The values of one cell attribute over the cells of an area. Empty cells (and difference
// cells without a filled reference) give NoAttributeValue; callers read until done.
class CellIteratorByAttribute
{
public:
    CellIteratorByAttribute(Grid &grid, const Math::Rect2D &area, int32_t attribute);
    virtual ~CellIteratorByAttribute();

    double nextValue(bool &done);
    int32_t progress() const { return m_cells->progress(); }
    void reset() { m_cells->reset(); }
    const CellIterator &cells() const { return *m_cells; }

private:
    double differenceValue(bool &done);
    double rejectCountValue(bool &done);
    double plainValue(bool &done);

    std::function<double(bool &)> m_source;
    int32_t m_attribute = 0;
    std::unique_ptr<CellIterator> m_cells;
    std::unique_ptr<ToolCellFinder> m_reference;
};

} // namespace Tvl::Grid

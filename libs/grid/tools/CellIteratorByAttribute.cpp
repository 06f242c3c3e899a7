/*
 * Streams one attribute's values over an area, choosing in the constructor which of three ways to
 * compute them. The cell iterator drives the walk, and difference attributes also look up the same
 * global cell index in the reference layer.
 */
#include "grid/tools/CellIteratorByAttribute.h"

#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"

namespace Tvl::Grid {

CellIteratorByAttribute::CellIteratorByAttribute(
    Grid &grid, const Math::Rect2D &area, int32_t attribute)
    : m_attribute(attribute)
{
    int32_t layer = 0;
    int32_t reference = 0;
    attributeLayers(attribute, layer, reference);
    m_cells = std::make_unique<CellIterator>(grid, area, layer);
    if (reference >= 0) {
        m_reference = std::make_unique<ToolCellFinder>(grid, reference);
        // Capturing this relies on the object staying in place; its unique_ptr members rule out
        // copying, and the declared destructor suppresses implicit moves.
        m_source = [this](bool &done) { return differenceValue(done); };
    } else if (attribute == AttributeRejectCount) {
        m_source = [this](bool &done) { return rejectCountValue(done); };
    } else {
        m_source = [this](bool &done) { return plainValue(done); };
    }
}

CellIteratorByAttribute::~CellIteratorByAttribute() = default;

double CellIteratorByAttribute::nextValue(bool &done)
{
    return m_source(done);
}

double CellIteratorByAttribute::differenceValue(bool &done)
{
    const Cell *cell = m_cells->nextValid();
    // Callers must test done before using the value, as the end yields 0.0 here but
    // NoAttributeValue in the other sources.
    done = cell == nullptr;
    if (done)
        return 0.0;
    if (cell->count() == 0)
        return NoAttributeValue;
    int32_t column = 0;
    int32_t row = 0;
    m_cells->cellIndex(column, row);
    const Cell *ref = m_reference->cellAt(column, row);
    if (!ref || ref->count() == 0)
        return NoAttributeValue;
    // A mean of 12.5 over a reference of 12.0 gives 0.5.
    return cellAttributeValue(*cell, m_attribute) - cellAttributeValue(*ref, m_attribute);
}

double CellIteratorByAttribute::rejectCountValue(bool &done)
{
    const Cell *cell = m_cells->nextValid();
    done = cell == nullptr;
    // Cells with no accepted hits still report their rejected count.
    return done ? NoAttributeValue : cell->rejectedCount();
}

double CellIteratorByAttribute::plainValue(bool &done)
{
    const Cell *cell = m_cells->nextValid();
    done = cell == nullptr;
    if (done || cell->count() == 0)
        return NoAttributeValue;
    return cellAttributeValue(*cell, m_attribute);
}

} // namespace Tvl::Grid

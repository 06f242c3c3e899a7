/*
 * Resolves the attribute to its layers at construction and keeps one finder for each, so that
 * reading a position is only a lookup and, for differences, a subtraction. DBL_MAX stands for no
 * data throughout.
 */
#include "grid/tools/ToolCellAttributeReader.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/GridCellAttribute.h"

#include <cfloat>

namespace Tvl::Grid {

namespace {

double valueOf(ToolCellFinder &finder, int32_t attribute, double x, double y)
{
    const std::shared_ptr<Cell> cell = finder.valueAt(x, y);
    if (!cell || cell->isEmpty())
        return DBL_MAX;
    return cellAttributeValue(*cell, attribute);
}

} // namespace

ToolCellAttributeReader::ToolCellAttributeReader(Grid &grid, int32_t attribute)
    : m_attribute(attribute)
{
    int32_t layer = 0;
    int32_t reference = 0;
    attributeLayersOrDefault(attribute, layer, reference);
    // The attribute's own layer is clamped into the list, but the reference below is not: an index
    // out of range leaves m_reference null, and the difference then reads as no data rather than
    // using another layer.
    if (grid.layerCount() > 0)
        m_finder = std::make_unique<ToolCellFinder>(grid, ToolBase::clampLayerIndex(grid, layer));
    if (isDifferenceAttribute(attribute) && reference >= 0 && reference < grid.layerCount())
        m_reference = std::make_unique<ToolCellFinder>(grid, reference);
}

double ToolCellAttributeReader::attributeAt(double easting, double northing)
{
    if (!m_finder)
        return DBL_MAX;
    const double value = valueOf(*m_finder, m_attribute, easting, northing);
    // No data is passed on before any subtraction, so DBL_MAX never enters the arithmetic.
    if (value == DBL_MAX || !isDifferenceAttribute(m_attribute))
        return value;
    if (!m_reference)
        return DBL_MAX;
    // The reference side is the mean, whichever difference attribute is read.
    const double reference = valueOf(*m_reference, AttributeMean, easting, northing);
    return reference == DBL_MAX ? DBL_MAX : value - reference;
}

} // namespace Tvl::Grid

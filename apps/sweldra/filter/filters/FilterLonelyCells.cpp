/*
 * Has no settings of its own, so the base class is built without defaults; reports CellOnly with a
 * fixed border of five cells.
 */
#include "filter/filters/FilterLonelyCells.h"

namespace Tvl::Filter {

FilterLonelyCells::FilterLonelyCells()
    : SettingsOnlyFilter()
{ }

std::unique_ptr<FilterBase> FilterLonelyCells::clone() const
{
    return std::make_unique<FilterLonelyCells>(*this);
}

int FilterLonelyCells::getTypeId() const
{
    return typeId;
}

int FilterLonelyCells::getExecutionKind() const
{
    return CellOnly;
}

int FilterLonelyCells::getBorderCells() const
{
    return 5;
}

} // namespace Tvl::Filter

/*
 * Hands the base class two limits, both 1.0 by default, and declares a filter of kind CellOnly
 * that asks for a grid reference.
 */
#include "filter/filters/FilterClipReference.h"

namespace Tvl::Filter {

FilterClipReference::FilterClipReference()
    : SettingsOnlyFilter(
        { { QStringLiteral("LowerLimit"), 1.0 }, { QStringLiteral("UpperLimit"), 1.0 } })
{ }

std::unique_ptr<FilterBase> FilterClipReference::clone() const
{
    // Copying the concrete type keeps a clone made through FilterBase from being sliced.
    return std::make_unique<FilterClipReference>(*this);
}

int FilterClipReference::getTypeId() const
{
    return typeId;
}

int FilterClipReference::getExecutionKind() const
{
    return CellOnly;
}

bool FilterClipReference::needsGridReference() const
{
    return true;
}

} // namespace Tvl::Filter

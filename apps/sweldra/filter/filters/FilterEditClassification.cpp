/*
 * Hands the base class five defaults and reports the kind PingOrCell, where many of its sibling
 * filters report CellOnly.
 */
#include "filter/filters/FilterEditClassification.h"

namespace Tvl::Filter {

// The literals fix the value types: 0 and 1 are integers, false and true are booleans.
FilterEditClassification::FilterEditClassification()
    : SettingsOnlyFilter({ { QStringLiteral("InputCondition"), 0 },
        { QStringLiteral("LimitInputClasses"), false }, { QStringLiteral("OutputClass"), 1 },
        { QStringLiteral("ChangeClass"), true }, { QStringLiteral("ChangeStatus"), 0 } })
{ }

std::unique_ptr<FilterBase> FilterEditClassification::clone() const
{
    return std::make_unique<FilterEditClassification>(*this);
}

int FilterEditClassification::getTypeId() const
{
    return typeId;
}

int FilterEditClassification::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter

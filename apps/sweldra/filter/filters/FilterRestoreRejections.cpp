/*
 * Hands the base class one default, RejectFlags, and reports the kind PingOrCell.
 */
#include "filter/filters/FilterRestoreRejections.h"

namespace Tvl::Filter {

// The u suffix makes the default an unsigned integer, unlike plain 3.
FilterRestoreRejections::FilterRestoreRejections()
    : SettingsOnlyFilter({ { QStringLiteral("RejectFlags"), 3u } })
{ }

std::unique_ptr<FilterBase> FilterRestoreRejections::clone() const
{
    return std::make_unique<FilterRestoreRejections>(*this);
}

int FilterRestoreRejections::getTypeId() const
{
    return typeId;
}

int FilterRestoreRejections::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter

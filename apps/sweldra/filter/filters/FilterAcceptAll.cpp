/*
 * Supplies the base class with seven on/off settings, of which only AcceptAuto starts on, and
 * reports that the filter may run on pings or cells.
 */
#include "filter/filters/FilterAcceptAll.h"

namespace Tvl::Filter {

FilterAcceptAll::FilterAcceptAll()
    : SettingsOnlyFilter({ { QStringLiteral("AcceptAuto"), true },
        { QStringLiteral("AcceptManual"), false }, { QStringLiteral("AcceptRaw"), false },
        { QStringLiteral("ResetZShift"), false }, { QStringLiteral("ResetPingZShift"), false },
        { QStringLiteral("ResetClass"), false }, { QStringLiteral("CompletePings"), false } })
{ }

std::unique_ptr<FilterBase> FilterAcceptAll::clone() const
{
    // Copy construction takes over the current state instead of applying the defaults again.
    return std::make_unique<FilterAcceptAll>(*this);
}

int FilterAcceptAll::getTypeId() const
{
    return typeId;
}

int FilterAcceptAll::getExecutionKind() const
{
    return PingOrCell;
}

} // namespace Tvl::Filter

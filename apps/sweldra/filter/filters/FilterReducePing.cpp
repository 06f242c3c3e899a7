/*
 * Hands the base class a mode, an interval and a keep flag for pings and the same three for beams,
 * with equal defaults, and reports PingOnly.
 */
#include "filter/filters/FilterReducePing.h"

namespace Tvl::Filter {

FilterReducePing::FilterReducePing()
    : SettingsOnlyFilter(
        { { QStringLiteral("PingMode"), 1 }, { QStringLiteral("PingInterval"), 2.0 },
            { QStringLiteral("PingKeep"), false }, { QStringLiteral("BeamMode"), 1 },
            { QStringLiteral("BeamInterval"), 2.0 }, { QStringLiteral("BeamKeep"), false } })
{ }

std::unique_ptr<FilterBase> FilterReducePing::clone() const
{
    return std::make_unique<FilterReducePing>(*this);
}

int FilterReducePing::getTypeId() const
{
    return typeId;
}

int FilterReducePing::getExecutionKind() const
{
    return PingOnly;
}

// Beam angles are requested whatever BeamMode is set to.
bool FilterReducePing::needsBeamAngles() const
{
    return true;
}

} // namespace Tvl::Filter

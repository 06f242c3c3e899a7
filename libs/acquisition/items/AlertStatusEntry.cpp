#include "acquisition/items/AlertStatusEntry.h"

#include "util/NumberText.h"

namespace Tvl::OrvixShared {

QString AlertStatusEntry::displayText(int decimals) const
{
    if (state == StateInvalid)
        return QStringLiteral("INVALID");
    // A time that is not a number counts as data.
    if (state != StateNoData && lastDataTime != 0.0)
        return valueText.isEmpty() ? Util::numberText(value, decimals) : valueText;
    if (detail.isEmpty())
        return QStringLiteral("No Data");
    return QStringLiteral("No Data[") + detail + QLatin1Char(']');
}

bool AlertStatusEntry::operator==(const AlertStatusEntry &other) const
{
    return type == other.type && id == other.id && state == other.state
        && valueText == other.valueText && name == other.name && unit == other.unit
        && time == other.time && lastDataTime == other.lastDataTime && value == other.value
        && detail == other.detail;
}

} // namespace Tvl::OrvixShared

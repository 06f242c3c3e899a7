#include "acquisition/items/AlertStatusEntry.h"

namespace Tvl::OrvixShared
{

namespace
{

// At most that many decimals, trailing zeros and a bare decimal point dropped.
QString trimmedNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', qMax(decimals, 0));
    if (decimals <= 0)
        return text;
    int end = text.size() - 1;
    while (end > 0 && text.at(end) == QLatin1Char('0'))
        --end;
    if (text.at(end) == QLatin1Char('.'))
        --end;
    text.truncate(end + 1);
    return text;
}

} // namespace

QString AlertStatusEntry::displayText(int decimals) const
{
    if (state == StateInvalid)
        return QStringLiteral("INVALID");
    // A time that is not a number counts as data.
    if (state != StateNoData && lastDataTime != 0.0)
        return valueText.isEmpty() ? trimmedNumber(value, decimals) : valueText;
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

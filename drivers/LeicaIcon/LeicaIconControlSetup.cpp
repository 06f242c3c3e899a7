#include "drivers/LeicaIcon/LeicaIconControlSetup.h"

#include <algorithm>
#include <cmath>

LeicaIconControlSetup::~LeicaIconControlSetup() = default;

bool LeicaIconControlSetup::fromMap(const QVariantMap &map)
{
    const auto found = map.constFind(QStringLiteral("RequestRate"));
    if (found == map.constEnd())
        return false;
    requestRate = found->toDouble();
    return true;
}

QVariantMap LeicaIconControlSetup::toMap() const
{
    return { { QStringLiteral("RequestRate"), requestRate } };
}

int LeicaIconControlSetup::requestIntervalMs(double rate)
{
    // A negative rate polls no more than a zero one.
    if (!(rate > 0.0))
        return 0;
    return std::max(1, static_cast<int>(std::trunc(1000.0 / rate)));
}

QByteArray LeicaIconControlSetup::requestMessage()
{
    return QByteArray::fromHex("1E08007D0000282303010E");
}

#include "drivers/AdvantechAdam/AdvantechAdamControlSetup.h"

#include <cmath>

AdvantechAdamControlSetup::~AdvantechAdamControlSetup() = default;

bool AdvantechAdamControlSetup::fromMap(const QVariantMap &map)
{
    *this = AdvantechAdamControlSetup();
    if (!map.contains(QStringLiteral("RequestRate")))
        return false;
    requestRate = map.value(QStringLiteral("RequestRate")).toDouble();
    moduleAddress = map.value(QStringLiteral("ModuleAddress")).toString();
    return true;
}

QVariantMap AdvantechAdamControlSetup::toMap() const
{
    return { { QStringLiteral("RequestRate"), requestRate },
        { QStringLiteral("ModuleAddress"), moduleAddress } };
}

QByteArray AdvantechAdamControlSetup::pollCommand() const
{
    return '#' + moduleAddress.toLatin1() + '\r';
}

int AdvantechAdamControlSetup::requestIntervalMs(double rate)
{
    // A negative or absurd rate polls no more than a zero one.
    if (!(rate > 0.0))
        return 0;
    return std::max(1, int(std::trunc(1000.0 / rate)));
}

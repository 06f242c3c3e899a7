#include "RieglSetup.h"

RieglSetup::~RieglSetup() = default;

QVariantMap RieglSetup::toMap() const
{
    return { { QStringLiteral("UsePPS"), usePps },
        { QStringLiteral("ApplyGPS2UTCOffset"), applyGpsToUtcOffset },
        { QStringLiteral("IP"), ipAddress },
        { QStringLiteral("HorizontalStepSize"), horizontalStepSize } };
}

bool RieglSetup::fromMap(const QVariantMap &map)
{
    if (!map.contains(QStringLiteral("UsePPS")))
        return false;
    *this = RieglSetup();
    usePps = map.value(QStringLiteral("UsePPS")).toBool();
    applyGpsToUtcOffset = map.value(QStringLiteral("ApplyGPS2UTCOffset")).toBool();
    ipAddress = map.value(QStringLiteral("IP")).toString();
    horizontalStepSize = map.value(QStringLiteral("HorizontalStepSize"), 1.0).toDouble();
    return true;
}

/*
 * Converts a status to and from a QVariantMap keyed by the field names, the form in which the
 * worker sends it to the widget. The two methods spell out the same keys separately, so a field
 * that is added or renamed has to be changed in both: a number whose key does not match raises no
 * error and reads as 0.
 */
#include "BucketAngleStatus.h"

QVariantMap BucketAngleStatus::toMap() const
{
    return { { QStringLiteral("ShapeIndex"), ShapeIndex },
        { QStringLiteral("RawFlowCounterObs"), RawFlowCounterObs },
        { QStringLiteral("CylinderLength"), CylinderLength },
        { QStringLiteral("BucketAngleAbsolute"), BucketAngleAbsolute },
        { QStringLiteral("BucketAngleRelative"), BucketAngleRelative },
        { QStringLiteral("LimitedCylinderLength"), LimitedCylinderLength },
        { QStringLiteral("CmOConfig"), CmOConfig },
        { QStringLiteral("LastCmOLocal"), LastCmOLocal }, { QStringLiteral("SFConfig"), SFConfig },
        { QStringLiteral("LastExtraSF"), LastExtraSF },
        { QStringLiteral("UpdateTime"), UpdateTime } };
}

bool BucketAngleStatus::fromMap(const QVariantMap &map)
{
    *this = BucketAngleStatus();
    // The reset has already happened at this point, so a refused map leaves the initial values
    // behind, not the previous status.
    if (!map.contains(QStringLiteral("ShapeIndex"))) {
        return false;
    }
    const auto number
        = [&map](const char *key) { return map.value(QLatin1String(key), 0.0).toDouble(); };
    ShapeIndex = map.value(QStringLiteral("ShapeIndex")).toInt();
    RawFlowCounterObs = number("RawFlowCounterObs");
    CylinderLength = number("CylinderLength");
    BucketAngleAbsolute = number("BucketAngleAbsolute");
    BucketAngleRelative = number("BucketAngleRelative");
    LimitedCylinderLength = number("LimitedCylinderLength");
    CmOConfig = number("CmOConfig");
    LastCmOLocal = number("LastCmOLocal");
    SFConfig = number("SFConfig");
    LastExtraSF = number("LastExtraSF");
    UpdateTime = number("UpdateTime");
    return true;
}

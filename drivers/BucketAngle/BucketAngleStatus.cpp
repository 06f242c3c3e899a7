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

void BucketAngleStatus::fromMap(const QVariantMap &map)
{
    const BucketAngleStatus d;
    ShapeIndex = map.value(QStringLiteral("ShapeIndex"), d.ShapeIndex).toInt();
    RawFlowCounterObs
        = map.value(QStringLiteral("RawFlowCounterObs"), d.RawFlowCounterObs).toDouble();
    CylinderLength = map.value(QStringLiteral("CylinderLength"), d.CylinderLength).toDouble();
    BucketAngleAbsolute
        = map.value(QStringLiteral("BucketAngleAbsolute"), d.BucketAngleAbsolute).toDouble();
    BucketAngleRelative
        = map.value(QStringLiteral("BucketAngleRelative"), d.BucketAngleRelative).toDouble();
    LimitedCylinderLength
        = map.value(QStringLiteral("LimitedCylinderLength"), d.LimitedCylinderLength).toDouble();
    CmOConfig = map.value(QStringLiteral("CmOConfig"), d.CmOConfig).toDouble();
    SFConfig = map.value(QStringLiteral("SFConfig"), d.SFConfig).toDouble();
    LastCmOLocal = map.value(QStringLiteral("LastCmOLocal"), d.LastCmOLocal).toDouble();
    LastExtraSF = map.value(QStringLiteral("LastExtraSF"), d.LastExtraSF).toDouble();
    UpdateTime = map.value(QStringLiteral("UpdateTime"), d.UpdateTime).toDouble();
}

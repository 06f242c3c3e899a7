/*
 * Converts the remembered device state to and from a settings map. Both directions use the same
 * four keys, and LocalCmO doubles as the mark of a stored state, so toMap must go on writing it
 * for fromMap to accept the map.
 */
#include "BucketAngleOnlineState.h"

bool BucketAngleOnlineState::fromMap(const QVariantMap &map)
{
    *this = BucketAngleOnlineState();
    // The members are already back at their defaults here, so nothing of an earlier state survives
    // a refused map.
    if (!map.contains(QStringLiteral("LocalCmO"))) {
        return false;
    }
    LocalCmO = map.value(QStringLiteral("LocalCmO"), 0.0).toDouble();
    CalibrateAcquireCount = map.value(QStringLiteral("CalibrateAcquireCount"), 10).toInt();
    LastCalibrationTime = map.value(QStringLiteral("LastCalibrationTime"), 0.0).toDouble();
    LastShapeIndex = map.value(QStringLiteral("LastShapeIndex"), 0).toInt();
    return true;
}

QVariantMap BucketAngleOnlineState::toMap() const
{
    return { { QStringLiteral("LocalCmO"), LocalCmO },
        { QStringLiteral("CalibrateAcquireCount"), CalibrateAcquireCount },
        { QStringLiteral("LastCalibrationTime"), LastCalibrationTime },
        { QStringLiteral("LastShapeIndex"), LastShapeIndex } };
}

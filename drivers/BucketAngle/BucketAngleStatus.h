#pragma once

#include <QVariantMap>

// The last bucket-angle computation as the online widget shows it.
struct BucketAngleStatus
{
    int ShapeIndex = 0;
    double RawFlowCounterObs = 0.0; // after the configured offset and scale only
    double CylinderLength = 0.0;
    double BucketAngleAbsolute = 0.0;
    double BucketAngleRelative = 0.0;
    double LimitedCylinderLength = 0.0;
    double CmOConfig = 0.0;
    double SFConfig = 1.0;
    double LastCmOLocal = 0.0;
    double LastExtraSF = 1.0;
    double UpdateTime = 0.0; // clock seconds since 1970

    QVariantMap toMap() const;
    // Starts from the initial values; false without "ShapeIndex", else a missing key reads 0.
    bool fromMap(const QVariantMap &map);
};

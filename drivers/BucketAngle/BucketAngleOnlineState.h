#pragma once

#include <QVariantMap>

// What a bucket-angle device remembers between runs outside its set-up; kept in the
// configuration's online settings.
struct BucketAngleOnlineState
{
    double LocalCmO = 0.0; // local flow-meter offset
    int CalibrateAcquireCount = 10; // values per calibration point
    double LastCalibrationTime = 0.0; // seconds since 1970; 0: never
    int LastShapeIndex = 0; // chosen by hand, from 0

    // False, with the defaults, without "LocalCmO".
    bool fromMap(const QVariantMap &map);
    QVariantMap toMap() const;
};

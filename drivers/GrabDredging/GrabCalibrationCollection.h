#pragma once

#include "GrabCalibrationSet.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

// The closed and open calibration of one grab.
struct GrabCalibration
{
    QString grabName;
    GrabCalibrationSet closed;
    GrabCalibrationSet open;
};

// Calibrations by grab name (case-sensitive), in the map form the worker and the online
// widget exchange and the online settings keep.
class GrabCalibrationCollection
{
public:
    const GrabCalibration *find(const QString &grabName) const;
    // Null for an empty name: a calibration without a grab cannot travel in the map form.
    GrabCalibration *getOrCreate(const QString &grabName);

    bool isEmpty() const { return m_calibrations.isEmpty(); }
    int size() const { return m_calibrations.size(); }

    // "C<i>_GrabName", "C<i>_CalClosed_..." and "C<i>_CalOpen_..." numbered from 1 in name order.
    QVariantMap toMap() const;
    // Reads calibration 1, 2, ... up to the first without a grab name; true when any was read.
    bool fromMap(const QVariantMap &map);

private:
    QMap<QString, GrabCalibration> m_calibrations;
};

#pragma once

#include <QString>
#include <QVariantMap>

// The RIEGL scan choice: the measurement mode text, the model's default
// arguments and the horizontal and vertical scan area.
class RieglControlSettings
{
public:
    RieglControlSettings() = default;
    RieglControlSettings(const RieglControlSettings &) = default;
    RieglControlSettings &operator=(const RieglControlSettings &) = default;
    virtual ~RieglControlSettings();

    QVariantMap toMap() const;
    // Reset first; false, staying reset, without "ScanCommand".
    bool fromMap(const QVariantMap &map);

    QString scanCommand;
    QString extraCommandArguments;
    // A new record scans the full rotation and field.
    double panStart = 0;
    double panStop = 360;
    double fovStart = 30;
    double fovStop = 130;
};

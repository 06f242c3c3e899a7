#pragma once

#include <QVariantMap>

// The drone control device's online settings.
class DroneControlSettings
{
public:
    DroneControlSettings() = default;
    DroneControlSettings(const DroneControlSettings &) = default;
    DroneControlSettings &operator=(const DroneControlSettings &) = default;
    virtual ~DroneControlSettings();

    QVariantMap toMap() const;
    // The flag off, and false, without "AutoSendWayPoints".
    bool fromMap(const QVariantMap &map);

    bool operator==(const DroneControlSettings &other) const;
    bool operator!=(const DroneControlSettings &other) const { return !(*this == other); }

    // Upload every new current line and start the mission.
    bool AutoSendWayPoints = false;
};

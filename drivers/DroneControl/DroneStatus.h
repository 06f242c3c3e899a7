#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>

// The vehicle's state as its heartbeats and system status report it.
struct DroneStatus
{
    QString SystemState;
    bool Armed = false;
    bool AutoPilotActive = false;
    QString AutoPilotStatus;
    QString BatteryStatus;
    quint32 HeartbeatCounter = 0;

    QVariantMap toMap() const;
    static DroneStatus fromMap(const QVariantMap &map);

    // MAV_STATE names; empty for other values.
    static QString systemStateName(int systemStatus);
    // "ARMED" or "DISARMED", with "|MANUAL", "|AUTO" or "|GUIDED" when armed.
    static QString modeText(quint8 baseMode);
    static bool isArmed(quint8 baseMode);
    // No manual input, and guided or auto.
    static bool isAutoPilotActive(quint8 baseMode);
    // "??" for -1 (unknown), else the percentage.
    static QString batteryText(qint8 remaining);
};

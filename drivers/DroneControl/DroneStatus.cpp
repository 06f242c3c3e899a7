#include "DroneStatus.h"

namespace {

constexpr quint8 flagArmed = 128;
constexpr quint8 flagManual = 64;
constexpr quint8 flagGuided = 8;
constexpr quint8 flagAuto = 4;

} // namespace

QVariantMap DroneStatus::toMap() const
{
    return { { QStringLiteral("SystemState"), SystemState }, { QStringLiteral("Armed"), Armed },
        { QStringLiteral("AutoPilotActive"), AutoPilotActive },
        { QStringLiteral("AutoPilotStatus"), AutoPilotStatus },
        { QStringLiteral("BatteryStatus"), BatteryStatus },
        { QStringLiteral("HeartbeatCounter"), HeartbeatCounter } };
}

DroneStatus DroneStatus::fromMap(const QVariantMap &map)
{
    DroneStatus status;
    status.SystemState = map.value(QStringLiteral("SystemState")).toString();
    status.Armed = map.value(QStringLiteral("Armed")).toBool();
    status.AutoPilotActive = map.value(QStringLiteral("AutoPilotActive")).toBool();
    status.AutoPilotStatus = map.value(QStringLiteral("AutoPilotStatus")).toString();
    status.BatteryStatus = map.value(QStringLiteral("BatteryStatus")).toString();
    status.HeartbeatCounter = map.value(QStringLiteral("HeartbeatCounter")).toUInt();
    return status;
}

QString DroneStatus::systemStateName(int systemStatus)
{
    static const char *const names[] = { "Uninitialized", "Booting", "Calibrating", "On Standby",
        "Active", "Critical", "Emergency", "Power-Off", "Terminating" };
    if (systemStatus < 0 || systemStatus >= int(sizeof(names) / sizeof(names[0]))) {
        return {};
    }
    return QString::fromLatin1(names[systemStatus]);
}

bool DroneStatus::isArmed(quint8 baseMode)
{
    return (baseMode & flagArmed) != 0;
}

bool DroneStatus::isAutoPilotActive(quint8 baseMode)
{
    return (baseMode & flagManual) == 0 && (baseMode & (flagGuided | flagAuto)) != 0;
}

QString DroneStatus::modeText(quint8 baseMode)
{
    if (!isArmed(baseMode)) {
        return QStringLiteral("DISARMED");
    }
    if (baseMode & flagManual) {
        return QStringLiteral("ARMED|MANUAL");
    }
    if (baseMode & flagAuto) {
        return QStringLiteral("ARMED|AUTO");
    }
    if (baseMode & flagGuided) {
        return QStringLiteral("ARMED|GUIDED");
    }
    return QStringLiteral("ARMED");
}

QString DroneStatus::batteryText(qint8 remaining)
{
    return remaining == -1 ? QStringLiteral("??") : QString::number(remaining) + QLatin1Char('%');
}

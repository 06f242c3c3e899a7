#include "DroneControlSetup.h"

namespace {

const QString keyProtocol = QStringLiteral("Protocol");
const QString keyUseInterval = QStringLiteral("UseSendInterval");
const QString keyInterval = QStringLiteral("SendInterval");

} // namespace

DroneControlSetup::~DroneControlSetup() = default;

QVariantMap DroneControlSetup::toMap() const
{
    return { { keyProtocol, Protocol }, { keyUseInterval, UseSendInterval },
        { keyInterval, SendInterval } };
}

bool DroneControlSetup::fromMap(const QVariantMap &map)
{
    *this = DroneControlSetup();
    if (!map.contains(keyProtocol)) {
        return false;
    }
    Protocol = map.value(keyProtocol).toInt();
    UseSendInterval = map.value(keyUseInterval).toBool();
    SendInterval = map.value(keyInterval).toInt();
    return true;
}

bool DroneControlSetup::operator==(const DroneControlSetup &other) const
{
    return Protocol == other.Protocol && UseSendInterval == other.UseSendInterval
        && SendInterval == other.SendInterval;
}

QString DroneControlSetup::protocolName(qint32 protocol)
{
    switch (protocol) {
    case ProtocolNmeaWpl:
        return QStringLiteral("NMEA WPL");
    case ProtocolMavLink:
        return QStringLiteral("MavLink (ArduPilot)");
    case ProtocolMoos:
        return QStringLiteral("MOOS");
    default:
        return QStringLiteral("???");
    }
}

#include "DroneControlSettings.h"

namespace {

const QString keyAuto = QStringLiteral("AutoSendWayPoints");

} // namespace

DroneControlSettings::~DroneControlSettings() = default;

QVariantMap DroneControlSettings::toMap() const
{
    return { { keyAuto, AutoSendWayPoints } };
}

bool DroneControlSettings::fromMap(const QVariantMap &map)
{
    AutoSendWayPoints = false;
    if (!map.contains(keyAuto)) {
        return false;
    }
    AutoSendWayPoints = map.value(keyAuto).toBool();
    return true;
}

bool DroneControlSettings::operator==(const DroneControlSettings &other) const
{
    return AutoSendWayPoints == other.AutoSendWayPoints;
}

#include "TimeSetup.h"

namespace {

const QString keyLocation = QStringLiteral("LocationID");
const QString keyOnlyRecording = QStringLiteral("OnlySendWhenRecording");
const QString keyRate = QStringLiteral("OutputRate");
const QString keyMessage = QStringLiteral("UsedMessageID");
const QString keyDelay = QStringLiteral("OutputDelay");

} // namespace

TimeSetup::~TimeSetup() = default;

QVariantMap TimeSetup::writeToMap() const
{
    QVariantMap map;
    map.insert(keyLocation, LocationID);
    map.insert(keyOnlyRecording, OnlySendWhenRecording);
    map.insert(keyRate, OutputRate);
    map.insert(keyMessage, UsedMessageID);
    map.insert(keyDelay, OutputDelay);
    return map;
}

bool TimeSetup::readFromMap(const QVariantMap &map)
{
    if (!map.contains(keyLocation)) {
        return false;
    }
    *this = TimeSetup();
    LocationID = map.value(keyLocation).toInt();
    OnlySendWhenRecording = map.value(keyOnlyRecording).toBool();
    OutputRate = map.value(keyRate).toDouble();
    UsedMessageID = map.value(keyMessage).toInt();
    OutputDelay = map.value(keyDelay).toInt();
    return true;
}

bool TimeSetup::operator==(const TimeSetup &other) const
{
    return LocationID == other.LocationID && OnlySendWhenRecording == other.OnlySendWhenRecording
        && OutputDelay == other.OutputDelay && OutputRate == other.OutputRate
        && UsedMessageID == other.UsedMessageID;
}

/*
 * Converts the autopilot settings to and from a QVariantMap and compares them. writeToMap and
 * readFromMap share the key constants, and the set of message ids is stored as a count plus
 * numbered entries, so both loops have to number them alike.
 */
#include "APOSetup.h"

#include "AutoPilotMessageEncoder.h"

namespace {

// These keys are looked up in stored maps: after a rename, values saved under the old key are no
// longer found.
const QString keyLocation = QStringLiteral("LocationID");
const QString keyOnlyRecording = QStringLiteral("OnlySendWhenRecording");
const QString keyRate = QStringLiteral("MaxOutputRate");
const QString keyMultiplier = QStringLiteral("CrossTrackMultiplicationFactor");
const QString keyUnit = QStringLiteral("DistanceUnit");
const QString keyPrecision = QStringLiteral("DistancePrecision");
const QString keyTalker = QStringLiteral("TalkerID");
const QString keyCount = QStringLiteral("UseMessageCount");
const QString keyMessage = QStringLiteral("UsedMessage");

} // namespace

APOSetup::APOSetup()
    : UsedMessages { AutoPilotMessageEncoder::idAPB }
{ }

APOSetup::~APOSetup() = default;

QVariantMap APOSetup::writeToMap() const
{
    QVariantMap map;
    map.insert(keyLocation, LocationID);
    map.insert(keyOnlyRecording, OnlySendWhenRecording);
    map.insert(keyRate, MaxOutputRate);
    map.insert(keyMultiplier, CrossTrackMultiplicationFactor);
    map.insert(keyUnit, DistanceUnit);
    map.insert(keyPrecision, DistancePrecision);
    map.insert(keyTalker, TalkerID);
    map.insert(keyCount, static_cast<int>(UsedMessages.size()));
    // The ids {10281, 10285} give UseMessageCount 2, UsedMessage1 = 10281 and UsedMessage2 =
    // 10285, as the set iterates in ascending order.
    int number = 1;
    for (qint32 id : UsedMessages) {
        map.insert(keyMessage + QString::number(number++), id);
    }
    return map;
}

bool APOSetup::readFromMap(const QVariantMap &map)
{
    if (!map.contains(keyLocation)) {
        return false;
    }
    reset();
    LocationID = map.value(keyLocation).toInt();
    // An absent key reads as false, 0 or an empty string here; the distance unit and precision
    // below have explicit defaults instead. An absent rate thus means no limit.
    OnlySendWhenRecording = map.value(keyOnlyRecording).toBool();
    MaxOutputRate = map.value(keyRate).toDouble();
    CrossTrackMultiplicationFactor = map.value(keyMultiplier).toDouble();
    TalkerID = map.value(keyTalker).toString();
    DistanceUnit = map.value(keyUnit, defaultDistanceUnit).toInt();
    DistancePrecision = map.value(keyPrecision, defaultDistancePrecision).toInt();
    // Removes the APB entry that reset() put in, so that only stored ids remain.
    UsedMessages.clear();
    const int count = map.value(keyCount).toInt();
    for (int number = 1; number <= count; ++number) {
        UsedMessages.insert(map.value(keyMessage + QString::number(number)).toInt());
    }
    return true;
}

void APOSetup::reset()
{
    *this = APOSetup();
}

// A new setting has to be added here too, or two setups that differ only in it compare equal.
bool APOSetup::operator==(const APOSetup &other) const
{
    return LocationID == other.LocationID && OnlySendWhenRecording == other.OnlySendWhenRecording
        && MaxOutputRate == other.MaxOutputRate
        && CrossTrackMultiplicationFactor == other.CrossTrackMultiplicationFactor
        && DistanceUnit == other.DistanceUnit && DistancePrecision == other.DistancePrecision
        && TalkerID == other.TalkerID && UsedMessages == other.UsedMessages;
}

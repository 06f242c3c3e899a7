/*
 * Carries the receiver options to and from a settings map. toMap() writes all five keys, so
 * fromMap() accepts its result and restores the same values.
 */
#include "SBFControlSetup.h"

namespace Tvl::Decode {

namespace {

const QString passiveKey = QStringLiteral("PassiveConnection");
const QString positionKey = QStringLiteral("RequestPosition");
const QString attitudeKey = QStringLiteral("RequestAttitude");
const QString timeKey = QStringLiteral("RequestTimeAndStatus");
const QString rateKey = QStringLiteral("OutputRate");

} // namespace

SBFControlSetup::SBFControlSetup() = default;
SBFControlSetup::~SBFControlSetup() = default;

bool SBFControlSetup::fromMap(const QVariantMap &map)
{
    // This key marks a map that has been stored before. A map with only OutputRate 20 is refused
    // and leaves outputRate unchanged.
    if (!map.contains(passiveKey)) {
        return false;
    }
    passiveConnection = map.value(passiveKey).toBool();
    requestPosition = map.value(positionKey).toBool();
    requestAttitude = map.value(attitudeKey).toBool();
    requestTimeAndStatus = map.value(timeKey).toBool();
    outputRate = map.value(rateKey).toInt();
    return true;
}

QVariantMap SBFControlSetup::toMap() const
{
    return { { passiveKey, passiveConnection }, { positionKey, requestPosition },
        { attitudeKey, requestAttitude }, { timeKey, requestTimeAndStatus },
        { rateKey, outputRate } };
}

} // namespace Tvl::Decode

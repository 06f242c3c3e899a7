#pragma once

#include <QVariantMap>

namespace Tvl::Decode {

// What the Septentrio driver asks of the receiver, kept in the device's
// DetailedSettings.
class SBFControlSetup
{
public:
    SBFControlSetup();
    virtual ~SBFControlSetup();
    SBFControlSetup(const SBFControlSetup &) = default;
    SBFControlSetup &operator=(const SBFControlSetup &) = default;

    // False, with the defaults kept, when the map holds no "PassiveConnection"
    // (a new device); otherwise every key is read, a missing one as false or 0.
    bool fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    bool passiveConnection = false;
    bool requestPosition = true;
    bool requestAttitude = true;
    bool requestTimeAndStatus = true;
    // Hz.
    int outputRate = 10;
};

} // namespace Tvl::Decode

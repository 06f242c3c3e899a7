#pragma once

#include "drivers/positioning/PositioningDriverProfile.h"

#include "drivers/profile/ProfiledDriver.h"

// A driver of the positioning family: its texts, defaults and port from the family's profile,
// its systems and run-time objects from the profile's tables. The plug-in class of each member
// derives from it and adds only its metadata.
class PositioningDriver : public ProfiledDriver
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    explicit PositioningDriver(PositioningDriverProfile profile);
    ~PositioningDriver() override;

    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    // A fresh packetizer, decoder and port control; the decoder is null while the decoder
    // registry has no class for the kind, and the packets then go unencoded.
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;

    const PositioningDriverProfile &profile() const { return m_profile; }

private:
    PositioningDriverProfile m_profile;
};

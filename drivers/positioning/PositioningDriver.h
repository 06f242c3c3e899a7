#pragma once

#include "drivers/positioning/PositioningDriverProfile.h"

#include "acquisition/drivers/DriverInterface.h"

#include <QObject>

// A driver of the positioning family, answering the interface from its profile. The
// plug-in class of each member derives from it and adds only its metadata; being
// the QObject with the interface as second base, it answers the interface's class
// name to the meta-cast as well as the interface id.
class PositioningDriver : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    explicit PositioningDriver(PositioningDriverProfile profile);
    ~PositioningDriver() override;

    QString getDescription() const override;
    QString getName() const override;
    QIcon getIcon() const override;
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override;
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override;
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    int getDeviceType() const override;
    // A fresh packetizer, decoder and port control; the decoder is null while the decoder
    // registry has no class for the kind, and the packets then go unencoded.
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;

    const PositioningDriverProfile &profile() const { return m_profile; }

private:
    PositioningDriverProfile m_profile;
};

#pragma once

#include "drivers/profile/DriverProfile.h"

#include "acquisition/drivers/DriverInterface.h"

#include <QObject>

// A driver answering the interface from its profile. The plug-in class of each driver derives
// from it and adds only its metadata and profile; being the QObject with the interface as second
// base, it answers the interface's class name to the meta-cast as well as the interface id.
class ProfiledDriver : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    explicit ProfiledDriver(DriverProfile profile);
    ~ProfiledDriver() override;

    QString getDescription() const override;
    QString getName() const override;
    QIcon getIcon() const override;
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override;
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override;
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    QList<Tvl::OrvixShared::ExtraRawStream> getExtraRawStreams(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    int getSupportedPortTypes() const override;
    int getDeviceType() const override;
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    Tvl::OrvixShared::ISetupWidget *createSetupWidget(int deviceId,
        Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
    Tvl::OrvixShared::OnlineWidget *createOnlineWidget(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;

    const DriverProfile &driverProfile() const { return m_profile; }

private:
    QString translated(const char *text) const;

    DriverProfile m_profile;
};

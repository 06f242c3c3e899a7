#pragma once

#include "acquisition/drivers/DriverInterface.h"

// Sends steering sentences along the active planned line to an autopilot.
class OrvixDrv_AutoPilotOutput : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.GenOut" FILE "OrvixDrv_AutoPilotOutput.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    QString getDescription() const override;
    QString getName() const override;
    QIcon getIcon() const override;
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override;
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override;
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    int getDeviceType() const override;
    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    Tvl::OrvixShared::ISetupWidget *createSetupWidget(int deviceId,
        Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
    Tvl::OrvixShared::OnlineWidget *createOnlineWidget(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
};

#pragma once

#include "acquisition/drivers/DriverInterface.h"

// Sends time messages aligned to the clock to a device that needs the acquisition time.
class OrvixDrv_TimeOutput : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Time.Output" FILE "OrvixDrv_TimeOutput.json")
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

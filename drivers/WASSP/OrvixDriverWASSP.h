#pragma once

#include "acquisition/drivers/DriverInterface.h"

// WASSP multibeams behind their DRX processor over TCP: raw sensor and
// bathymetry messages, and the pinging, range, power, sound speed and
// tracking filter steered from the online controls.
class OrvixDriverWASSP : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.WASSP" FILE "OrvixDrv_WASSP.json")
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

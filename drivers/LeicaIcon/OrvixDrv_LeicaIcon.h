#pragma once

#include "acquisition/drivers/DriverInterface.h"

// A Leica iCON excavator guidance system polled on a serial line: attitudes of the
// machine's parts, the bucket position and a few auxiliary values.
class OrvixDrv_LeicaIcon : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Leica" FILE "OrvixDrv_LeicaIcon.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    QString getDescription() const override;
    QString getName() const override;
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
};

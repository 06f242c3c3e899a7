#pragma once

#include "acquisition/drivers/DriverInterface.h"

// The sentences of a Leica machine-control computer on a dredger: antenna and prism
// positions, machine attitude and bucket data, read over UDP.
class OrvixDrv_LeicaLMCDredging : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.LeicaLMCDredging" FILE "OrvixDrv_LeicaLMCDredging.json")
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
};

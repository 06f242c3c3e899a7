#pragma once

#include "acquisition/drivers/DriverInterface.h"

// MGB-Tech machine-control receivers: their sensors' CAN frames as "$CAN" sentences on
// a serial line, read as attitude and auxiliary angles.
class OrvixDrv_MGBMachineCtrl : public QObject, public Tvl::OrvixShared::DriverInterface
{
    Q_OBJECT
    // The same identifier as the iCON plug-in: the host tells drivers apart by their key.
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Leica" FILE "OrvixDrv_MGBMachineCtrl.json")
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

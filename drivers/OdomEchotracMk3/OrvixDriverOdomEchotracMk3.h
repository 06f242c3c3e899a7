#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Teledyne Odom Echotrac Mk3 over UDP: acoustic data in, paper-roll marks and
// annotations out.
class OrvixDriverOdomEchotracMk3 : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.OdomEchoTracMk3" FILE "OrvixDrv_OdomEchotracMk3.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverOdomEchotracMk3();

    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    Tvl::OrvixShared::ISetupWidget *createSetupWidget(int deviceId,
        Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
};

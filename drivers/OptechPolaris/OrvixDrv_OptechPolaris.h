#pragma once

#include "drivers/positioning/PositioningDriver.h"

// The Teledyne Optech Polaris laser scanner, driven through the maker's kit:
// the worker runs the scanner's surveys, the driver's own port brings the
// computed point blocks in.
class OrvixDrv_OptechPolaris : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.OptechPolaris" FILE "OrvixDrv_OptechPolaris.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_OptechPolaris();

    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
    Tvl::OrvixShared::ISetupWidget *createSetupWidget(int deviceId,
        Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
    Tvl::OrvixShared::OnlineWidget *createOnlineWidget(
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings) const override;
};

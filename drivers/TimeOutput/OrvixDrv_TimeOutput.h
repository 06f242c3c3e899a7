#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Sends time messages aligned to the clock to a device that needs the acquisition time.
class OrvixDrv_TimeOutput : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Time.Output" FILE "OrvixDrv_TimeOutput.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_TimeOutput();
};

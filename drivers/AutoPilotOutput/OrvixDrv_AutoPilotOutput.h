#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Sends steering sentences along the active planned line to an autopilot.
class OrvixDrv_AutoPilotOutput : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.GenOut" FILE "OrvixDrv_AutoPilotOutput.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_AutoPilotOutput();
};

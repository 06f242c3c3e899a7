#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Uploads planned lines as missions to a drone or remote vehicle, arms it, switches its modes
// and reads its telemetry.
class OrvixDrv_DroneControl : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.DroneControl" FILE "OrvixDrv_DroneControl.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_DroneControl();
};

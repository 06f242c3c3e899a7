#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A Teledyne Odom MB1's "TDY" records over UDP; receive only.
class OrvixDriverOdomMB1 : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.OdomMB1" FILE "OrvixDrv_OdomMB1.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverOdomMB1();
};

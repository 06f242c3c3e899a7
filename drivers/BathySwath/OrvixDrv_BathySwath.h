#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A BathySwath system's bathymetry, position and attitude over TCP; receive only.
class OrvixDrv_BathySwath : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.BathySwath" FILE "OrvixDrv_BathySwath.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_BathySwath();
};

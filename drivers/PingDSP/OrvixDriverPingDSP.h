#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A PingDSP 3DSS sidescan's bathymetry, position and motion over TCP; receive only.
class OrvixDriverPingDSP : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.PingDSP" FILE "OrvixDrv_PingDSP.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverPingDSP();
};

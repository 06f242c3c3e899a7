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
};

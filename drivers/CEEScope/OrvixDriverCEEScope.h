#pragma once

#include "drivers/positioning/PositioningDriver.h"

// CEE HydroSystems CEESCOPE and CEE ECHO: Mk3 acoustic datagrams over UDP.
class OrvixDriverCEEScope : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.CEEScope" FILE "OrvixDrv_CEEScope.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverCEEScope();
};

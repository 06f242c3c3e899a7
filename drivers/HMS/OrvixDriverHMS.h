#pragma once

#include "drivers/positioning/PositioningDriver.h"

// FSI HMS-6xx CHIRPceiver over TCP, receive only.
class OrvixDriverHMS : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.HMS" FILE "OrvixDrv_HMS.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverHMS();
};

#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Hesai lidars over UDP, receive only.
class OrvixDriverHesai : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Hesai" FILE "OrvixDrv_Hesai.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverHesai();
};

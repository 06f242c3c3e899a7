#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Tritech SeaKing parametric sub-bottom profiler on a serial line, receive only.
class OrvixDriverTritechSBP : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.TritechSBP" FILE "OrvixDrv_TritechSBP.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverTritechSBP();
};

#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Trimble total stations, one position per line.
class OrvixDrv_TrimbleTotalStation : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(
        IID "Tvl.Orvix.Driver.TrimbleTotalStation" FILE "OrvixDrv_TrimbleTotalStation.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_TrimbleTotalStation();
};

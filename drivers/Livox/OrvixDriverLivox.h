#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Livox lidars over UDP: the driver announces itself, keeps the link alive
// and starts the sampling; the scanner then streams its points.
class OrvixDriverLivox : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Livox" FILE "OrvixDrv_Livox.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverLivox();
};

#pragma once

#include "drivers/positioning/PositioningDriver.h"

// SBG Ekinox and Apogee binary logs.
class OrvixDrv_SBGEkinox : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.SBGEkinox" FILE "OrvixDrv_SBGEkinox.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_SBGEkinox();
};

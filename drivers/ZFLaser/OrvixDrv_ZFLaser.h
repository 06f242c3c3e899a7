#pragma once

#include "drivers/positioning/PositioningDriver.h"

// The Z+F profiling laser scanner, driven through the maker's kit: the worker
// runs the control connection, the driver's own port turns scan lines into
// laser items.
class OrvixDrv_ZFLaser : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.ZFLaser" FILE "OrvixDrv_ZFLaser.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_ZFLaser();
};

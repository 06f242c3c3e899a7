#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Multi-beam Velodyne lidars over UDP, receive only.
class OrvixDriverVelodyne : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Velodyne" FILE "OrvixDrv_Velodyne.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverVelodyne();
};

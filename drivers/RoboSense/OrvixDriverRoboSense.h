#pragma once

#include "drivers/positioning/PositioningDriver.h"

// The RoboSense RS-LiDAR-16 over UDP, receive only.
class OrvixDriverRoboSense : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.RoboSense" FILE "OrvixDrv_RoboSense.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverRoboSense();
};

#pragma once

#include "drivers/positioning/PositioningDriver.h"

// WitMotion MEMS attitude sensors.
class OrvixDrv_WitMotion : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.witMotion" FILE "OrvixDrv_WitMotion.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_WitMotion();
};

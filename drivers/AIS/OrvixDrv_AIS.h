#pragma once

#include "drivers/positioning/PositioningDriver.h"

// AIS targets and own-ship data from an AIS receiver.
class OrvixDrv_AIS : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.AIS" FILE "OrvixDrv_AIS.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_AIS();
};

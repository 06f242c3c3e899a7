#pragma once

#include "drivers/positioning/PositioningDriver.h"

// iXblue inertial systems in the standard binary protocol.
class OrvixDrv_IXBlueStdBin : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.IXBlueStdBin" FILE "OrvixDrv_IXBlueStdBin.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_IXBlueStdBin();
};

#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Applanix POS MV groups over UDP.
class OrvixDrv_POSMV : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.POSMV" FILE "OrvixDrv_POSMV.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_POSMV();
};

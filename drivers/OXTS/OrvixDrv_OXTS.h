#pragma once

#include "drivers/positioning/PositioningDriver.h"

// OXTS inertial systems, NCOM messages.
class OrvixDrv_OXTS : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.OXTS" FILE "OrvixDrv_OXTS.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_OXTS();
};

#pragma once

#include "drivers/positioning/PositioningDriver.h"

// The result lines of another survey program's generic output.
class OrvixDriverQINSy : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.QINSy" FILE "OrvixDrv_QINSyNav.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverQINSy();
};

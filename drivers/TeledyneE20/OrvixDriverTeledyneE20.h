#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Teledyne Odom Echotrac E20: soundings, position and motion from its 7k data
// server, subscribed when the connection opens.
class OrvixDriverTeledyneE20 : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.TeledyneE20" FILE "OrvixDrv_TeledyneE20.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverTeledyneE20();
};

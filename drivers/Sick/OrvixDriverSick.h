#pragma once

#include "drivers/positioning/PositioningDriver.h"

// SICK LMS5xx laser scanners over TCP: the driver only subscribes to the scan
// data; the scanner is set up with the maker's tool.
class OrvixDriverSick : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Sick" FILE "OrvixDrv_Sick.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverSick();
};

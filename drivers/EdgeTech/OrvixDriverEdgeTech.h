#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Position, motion and bathymetry that EdgeTech Discover serves as JSF
// messages over TCP; Discover may log with Orvix under the same names.
class OrvixDriverEdgeTech : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.EdgeTech" FILE "OrvixDrv_EdgeTech.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverEdgeTech();
};

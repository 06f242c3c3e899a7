#pragma once

#include "drivers/positioning/PositioningDriver.h"

// RIEGL VZ and VQ laser scanners, driven through the maker's kits: the worker
// runs the control session, the driver's own port reads the point stream.
class OrvixDrv_Riegl : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Riegl" FILE "OrvixDrv_Riegl.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_Riegl();
};

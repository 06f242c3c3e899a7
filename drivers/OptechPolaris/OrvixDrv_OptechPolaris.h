#pragma once

#include "drivers/positioning/PositioningDriver.h"

// The Teledyne Optech Polaris laser scanner, driven through the maker's kit:
// the worker runs the scanner's surveys, the driver's own port brings the
// computed point blocks in.
class OrvixDrv_OptechPolaris : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.OptechPolaris" FILE "OrvixDrv_OptechPolaris.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_OptechPolaris();
};

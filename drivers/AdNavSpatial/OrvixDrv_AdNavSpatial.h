#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Advanced Navigation Spatial systems (ANPP).
class OrvixDrv_AdNavSpatial : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.AdNavSpatial" FILE "OrvixDrv_AdNavSpatial.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_AdNavSpatial();
};

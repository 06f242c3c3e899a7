#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Seapath binary messages, one per datagram.
class OrvixDrv_KnogsbergSeapath : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.KongsbergSeapath" FILE "OrvixDrv_KongsbergSeapath.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_KnogsbergSeapath();
};

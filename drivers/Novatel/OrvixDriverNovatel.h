#pragma once

#include "drivers/positioning/PositioningDriver.h"

// NovAtel (SPAN) receivers, text or binary logs over TCP.
class OrvixDriverNovatel : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Novatel" FILE "OrvixDrv_Novatel.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverNovatel();
};

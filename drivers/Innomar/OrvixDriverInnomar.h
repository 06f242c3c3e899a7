#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Innomar SES-2000 sub-bottom profiler over TCP, receive only.
class OrvixDriverInnomar : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Innomar" FILE "OrvixDrv_Innomar.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverInnomar();
};

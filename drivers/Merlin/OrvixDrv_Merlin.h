#pragma once

#include "drivers/positioning/PositioningDriver.h"

// The Merlin laser scanner over UDP: its measurement stream in, one-letter
// command lines out, started and stopped from the online widget.
class OrvixDrv_Merlin : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Merlin" FILE "OrvixDrv_Merlin.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_Merlin();
};

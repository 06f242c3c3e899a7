#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Ouster lidars over UDP, receive only; the decoder takes the beam angles
// from the sensor's JSON metadata, chosen in the set-up widget.
class OrvixDriverOuster : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Ouster" FILE "OrvixDrv_Ouster.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverOuster();
};

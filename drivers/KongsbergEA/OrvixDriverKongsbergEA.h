#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Kongsberg EA echosounders: depth and acoustic datagrams over UDP.
class OrvixDriverKongsbergEA : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.KongsbergEA" FILE "OrvixDrv_KongsbergEA.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverKongsbergEA();
};

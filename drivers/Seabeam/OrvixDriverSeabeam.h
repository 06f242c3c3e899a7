#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Bathymetry of an ELAC SeaBeam through Hydrostar, which serves it over TCP
// after a short handshake; the driver brings the port that does it.
class OrvixDriverSeabeam : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.Seabeam" FILE "OrvixDrv_Seabeam.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverSeabeam();
};

#pragma once

#include "drivers/profile/ProfiledDriver.h"

// Rho-theta bathymetry of a SeaBat 8000-series processor over UDP; receive only.
class OrvixDriverResonSeabat8K : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.ResonSeabat8K" FILE "OrvixDrv_ResonSeabat8K.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverResonSeabat8K();
};

#pragma once

#include "drivers/profile/ProfiledDriver.h"

// WASSP multibeams behind their DRX processor over TCP: raw sensor and
// bathymetry messages, and the pinging, range, power, sound speed and
// tracking filter steered from the online controls.
class OrvixDriverWASSP : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.WASSP" FILE "OrvixDrv_WASSP.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverWASSP();
};

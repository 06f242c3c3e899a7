#pragma once

#include "drivers/profile/ProfiledDriver.h"

// The driver of Teledyne Reson SeaBat multibeams behind their 7k data server:
// bathymetry, position, motion, pan/tilt and snippets over one TCP connection
// that subscribes to its records on every connect.
class OrvixDriverResonSeabat7K : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.ResonSeabat7K" FILE "OrvixDrv_ResonSeabat7K.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDriverResonSeabat7K();
};

#pragma once

#include "drivers/profile/ProfiledDriver.h"

// A GeoAcoustics GeoSwath's real-time RDF output over UDP; receive only.
class OrvixDrv_GeoSwath : public ProfiledDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Tvl.Orvix.Driver.GeoSwath" FILE "OrvixDrv_GeoSwath.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_GeoSwath();
};

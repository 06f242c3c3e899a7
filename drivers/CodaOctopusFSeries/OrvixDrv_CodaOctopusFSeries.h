#pragma once

#include "drivers/positioning/PositioningDriver.h"

// Coda Octopus F-series MCOM messages.
class OrvixDrv_CodaOctopusFSeries : public PositioningDriver
{
    Q_OBJECT
    Q_PLUGIN_METADATA(
        IID "Tvl.Orvix.Driver.CodaOctopusFSeries" FILE "OrvixDrv_CodaOctopusFSeries.json")
    Q_INTERFACES(Tvl::OrvixShared::DriverInterface)

public:
    OrvixDrv_CodaOctopusFSeries();
};

#include "OrvixDrv_CodaOctopusFSeries.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_CodaOctopusFSeries::OrvixDrv_CodaOctopusFSeries()
    : PositioningDriver(PositioningDriverProfiles::codaOctopusFSeries())
{ }

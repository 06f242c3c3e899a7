#include "OrvixDrv_CodaOctopusFSeries.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_CodaOctopusFSeries::OrvixDrv_CodaOctopusFSeries()
    : PositioningDriver(PositioningDriverSpecs::codaOctopusFSeries())
{ }

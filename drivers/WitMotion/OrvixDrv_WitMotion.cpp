#include "OrvixDrv_WitMotion.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_WitMotion::OrvixDrv_WitMotion()
    : PositioningDriver(PositioningDriverSpecs::witMotion())
{ }

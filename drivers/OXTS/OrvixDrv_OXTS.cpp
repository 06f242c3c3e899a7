#include "OrvixDrv_OXTS.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_OXTS::OrvixDrv_OXTS()
    : PositioningDriver(PositioningDriverSpecs::oxts())
{ }

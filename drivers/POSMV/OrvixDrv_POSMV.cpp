#include "OrvixDrv_POSMV.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_POSMV::OrvixDrv_POSMV()
    : PositioningDriver(PositioningDriverSpecs::posMV())
{ }

#include "OrvixDrv_SBGEkinox.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_SBGEkinox::OrvixDrv_SBGEkinox()
    : PositioningDriver(PositioningDriverSpecs::sbgEkinox())
{ }

#include "OrvixDrv_KnogsbergSeapath.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_KnogsbergSeapath::OrvixDrv_KnogsbergSeapath()
    : PositioningDriver(PositioningDriverSpecs::kongsbergSeapath())
{ }

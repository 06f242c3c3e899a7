#include "OrvixDrv_KnogsbergSeapath.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_KnogsbergSeapath::OrvixDrv_KnogsbergSeapath()
    : PositioningDriver(PositioningDriverProfiles::kongsbergSeapath())
{ }

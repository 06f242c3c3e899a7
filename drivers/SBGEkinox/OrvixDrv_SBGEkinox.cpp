#include "OrvixDrv_SBGEkinox.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_SBGEkinox::OrvixDrv_SBGEkinox()
    : PositioningDriver(PositioningDriverProfiles::sbgEkinox())
{ }

#include "OrvixDrv_WitMotion.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_WitMotion::OrvixDrv_WitMotion()
    : PositioningDriver(PositioningDriverProfiles::witMotion())
{ }

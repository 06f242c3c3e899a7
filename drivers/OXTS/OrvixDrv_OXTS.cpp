#include "OrvixDrv_OXTS.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_OXTS::OrvixDrv_OXTS()
    : PositioningDriver(PositioningDriverProfiles::oxts())
{ }

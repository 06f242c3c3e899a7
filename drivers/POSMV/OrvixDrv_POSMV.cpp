#include "OrvixDrv_POSMV.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_POSMV::OrvixDrv_POSMV()
    : PositioningDriver(PositioningDriverProfiles::posMV())
{ }

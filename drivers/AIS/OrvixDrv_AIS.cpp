#include "OrvixDrv_AIS.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_AIS::OrvixDrv_AIS()
    : PositioningDriver(PositioningDriverProfiles::ais())
{ }

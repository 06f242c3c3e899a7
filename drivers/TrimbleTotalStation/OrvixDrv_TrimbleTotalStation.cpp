#include "OrvixDrv_TrimbleTotalStation.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_TrimbleTotalStation::OrvixDrv_TrimbleTotalStation()
    : PositioningDriver(PositioningDriverProfiles::trimbleTotalStation())
{ }

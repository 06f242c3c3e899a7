#include "OrvixDrv_TrimbleTotalStation.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_TrimbleTotalStation::OrvixDrv_TrimbleTotalStation()
    : PositioningDriver(PositioningDriverSpecs::trimbleTotalStation())
{ }

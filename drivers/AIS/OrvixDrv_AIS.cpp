#include "OrvixDrv_AIS.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_AIS::OrvixDrv_AIS()
    : PositioningDriver(PositioningDriverSpecs::ais())
{ }

#include "OrvixDrv_IXBlueStdBin.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_IXBlueStdBin::OrvixDrv_IXBlueStdBin()
    : PositioningDriver(PositioningDriverSpecs::ixBlueStdBin())
{ }

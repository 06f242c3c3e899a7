#include "OrvixDrv_IXBlueStdBin.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_IXBlueStdBin::OrvixDrv_IXBlueStdBin()
    : PositioningDriver(PositioningDriverProfiles::ixBlueStdBin())
{ }

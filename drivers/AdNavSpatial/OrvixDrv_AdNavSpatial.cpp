#include "OrvixDrv_AdNavSpatial.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDrv_AdNavSpatial::OrvixDrv_AdNavSpatial()
    : PositioningDriver(PositioningDriverProfiles::adNavSpatial())
{ }

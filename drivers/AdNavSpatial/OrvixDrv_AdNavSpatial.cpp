#include "OrvixDrv_AdNavSpatial.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDrv_AdNavSpatial::OrvixDrv_AdNavSpatial()
    : PositioningDriver(PositioningDriverSpecs::adNavSpatial())
{ }

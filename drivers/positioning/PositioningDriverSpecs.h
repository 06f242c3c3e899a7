#pragma once

#include "drivers/positioning/PositioningDriverSpec.h"

// The members of the positioning family, one spec each.
namespace PositioningDriverSpecs {

PositioningDriverSpec posMV();
PositioningDriverSpec ais();
PositioningDriverSpec novatel();
PositioningDriverSpec ixBlueStdBin();
PositioningDriverSpec adNavSpatial();
PositioningDriverSpec sbgEkinox();
PositioningDriverSpec codaOctopusFSeries();
PositioningDriverSpec qinsyNav();
PositioningDriverSpec oxts();
PositioningDriverSpec kongsbergSeapath();
PositioningDriverSpec witMotion();
PositioningDriverSpec trimbleTotalStation();

} // namespace PositioningDriverSpecs

#pragma once

#include "drivers/positioning/PositioningDriverProfile.h"

// The members of the positioning family, one profile each.
namespace PositioningDriverProfiles {

PositioningDriverProfile posMV();
PositioningDriverProfile ais();
PositioningDriverProfile novatel();
PositioningDriverProfile ixBlueStdBin();
PositioningDriverProfile adNavSpatial();
PositioningDriverProfile sbgEkinox();
PositioningDriverProfile codaOctopusFSeries();
PositioningDriverProfile qinsyNav();
PositioningDriverProfile oxts();
PositioningDriverProfile kongsbergSeapath();
PositioningDriverProfile witMotion();
PositioningDriverProfile trimbleTotalStation();

} // namespace PositioningDriverProfiles

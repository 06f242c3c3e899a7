#include "OrvixDriverHesai.h"

#include "drivers/positioning/LidarDriverProfiles.h"

OrvixDriverHesai::OrvixDriverHesai()
    : PositioningDriver(LidarDriverProfiles::hesai())
{ }

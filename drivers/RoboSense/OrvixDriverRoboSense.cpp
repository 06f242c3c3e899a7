#include "OrvixDriverRoboSense.h"

#include "drivers/positioning/LidarDriverProfiles.h"

OrvixDriverRoboSense::OrvixDriverRoboSense()
    : PositioningDriver(LidarDriverProfiles::roboSense())
{ }

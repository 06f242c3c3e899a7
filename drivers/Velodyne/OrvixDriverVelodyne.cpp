/*
 * Hands the shared positioning driver a ready-made profile and adds no behaviour.
 */
#include "OrvixDriverVelodyne.h"

#include "drivers/positioning/LidarDriverProfiles.h"

OrvixDriverVelodyne::OrvixDriverVelodyne()
    : PositioningDriver(LidarDriverProfiles::velodyne())
{ }

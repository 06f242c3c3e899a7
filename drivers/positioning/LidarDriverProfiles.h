#pragma once

#include "drivers/positioning/PositioningDriverProfile.h"

// Multi-beam lidars whose UDP datagrams only go to a decoder: the sensors
// are set up with their own web pages or the maker's software.
namespace LidarDriverProfiles {

PositioningDriverProfile velodyne();
PositioningDriverProfile hesai();
PositioningDriverProfile roboSense();
// The decoder reads the sensor's metadata from the driver settings; the
// set-up widget comes from the plug-in.
PositioningDriverProfile ouster();
// The link's port control and worker come from the plug-in.
PositioningDriverProfile livox();
// The port control, worker and online widget come from the plug-in.
PositioningDriverProfile merlin();

} // namespace LidarDriverProfiles

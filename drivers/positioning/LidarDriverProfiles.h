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

// A scanner that its plug-in controls through the maker's kit on a pseudo port, with an online
// panel and advanced settings; the runtime and the widgets come from the plug-in. The name
// stands for the driver and, as systemName, for its one laser system.
PositioningDriverProfile controlledScanner(const char *name, const char *description,
    const char *icon, qint32 decoderKind, const char *systemName);

} // namespace LidarDriverProfiles

#pragma once

#include "drivers/positioning/PositioningDriverProfile.h"

// Single-beam sounders and sub-bottom profilers that are only read: they
// answer the driver interface the way the positioning family does.
namespace SoundingDriverProfiles {

PositioningDriverProfile innomar();
PositioningDriverProfile hms();
PositioningDriverProfile tritechSbp();
PositioningDriverProfile ceeScope();
PositioningDriverProfile kongsbergEa();
// The 7k subscription and its control come from the plug-in.
PositioningDriverProfile teledyneE20();
// The worker and set-up widget come from the plug-in.
PositioningDriverProfile odomEchotracMk3();
// The frame finder follows the device's output mode; the plug-in makes it.
PositioningDriverProfile echoLogger();

} // namespace SoundingDriverProfiles

#include "OrvixDriverNovatel.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDriverNovatel::OrvixDriverNovatel()
    : PositioningDriver(PositioningDriverProfiles::novatel())
{ }

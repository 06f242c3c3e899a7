#include "OrvixDriverNovatel.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDriverNovatel::OrvixDriverNovatel()
    : PositioningDriver(PositioningDriverSpecs::novatel())
{ }

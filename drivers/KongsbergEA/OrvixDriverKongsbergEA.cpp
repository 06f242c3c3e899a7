/*
 * Builds the driver from a ready-made profile; PositioningDriver does the rest.
 */
#include "OrvixDriverKongsbergEA.h"

#include "drivers/positioning/SoundingDriverProfiles.h"

OrvixDriverKongsbergEA::OrvixDriverKongsbergEA()
    : PositioningDriver(SoundingDriverProfiles::kongsbergEa())
{ }

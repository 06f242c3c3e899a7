#include "OrvixDriverInnomar.h"

#include "drivers/positioning/SoundingDriverProfiles.h"

OrvixDriverInnomar::OrvixDriverInnomar()
    : PositioningDriver(SoundingDriverProfiles::innomar())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Innomar);
}

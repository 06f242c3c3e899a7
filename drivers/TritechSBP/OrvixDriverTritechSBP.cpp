#include "OrvixDriverTritechSBP.h"

#include "drivers/positioning/SoundingDriverProfiles.h"

OrvixDriverTritechSBP::OrvixDriverTritechSBP()
    : PositioningDriver(SoundingDriverProfiles::tritechSbp())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(TritechSBP);
}

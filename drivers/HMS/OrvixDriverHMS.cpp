#include "OrvixDriverHMS.h"

#include "drivers/positioning/SoundingDriverProfiles.h"

OrvixDriverHMS::OrvixDriverHMS()
    : PositioningDriver(SoundingDriverProfiles::hms())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(HMS);
}

#include "OrvixDriverCEEScope.h"

#include "drivers/positioning/SoundingDriverProfiles.h"

OrvixDriverCEEScope::OrvixDriverCEEScope()
    : PositioningDriver(SoundingDriverProfiles::ceeScope())
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(CEEScope);
}

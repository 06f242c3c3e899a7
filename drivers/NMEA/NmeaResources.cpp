#include "NmeaResources.h"

#include <QtGlobal>

void registerNmeaResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(NMEA);
}

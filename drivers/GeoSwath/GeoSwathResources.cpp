#include "GeoSwathResources.h"

#include <QtGlobal>

void registerGeoSwathResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(GeoSwath);
}

#include "SeabeamResources.h"

#include <QtGlobal>

void registerSeabeamResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Seabeam);
}

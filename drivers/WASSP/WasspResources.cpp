#include "WasspResources.h"

#include <QtGlobal>

void registerWasspResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(WASSP);
}

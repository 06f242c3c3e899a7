#include "PicoMBResources.h"

#include <QtGlobal>

void registerPicoMBResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(PicoMB);
}

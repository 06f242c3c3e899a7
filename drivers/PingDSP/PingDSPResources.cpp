#include "PingDSPResources.h"

#include <QtGlobal>

void registerPingDSPResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(PingDSP);
}

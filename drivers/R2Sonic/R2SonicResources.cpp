#include "R2SonicResources.h"

#include <QtGlobal>

void registerR2SonicResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(R2Sonic);
}

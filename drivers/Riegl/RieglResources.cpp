#include "RieglResources.h"

#include <QtGlobal>

void registerRieglResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Riegl);
}

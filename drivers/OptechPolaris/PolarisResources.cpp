#include "PolarisResources.h"

#include <QtGlobal>

void registerPolarisResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(OptechPolaris);
}

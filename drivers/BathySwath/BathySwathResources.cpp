#include "BathySwathResources.h"

#include <QtGlobal>

void registerBathySwathResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(BathySwath);
}

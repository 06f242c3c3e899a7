#include "ZFResources.h"

#include <QtGlobal>

void registerZFResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(ZFLaser);
}

#include "BlueViewResources.h"

#include <QtGlobal>

void registerBlueViewResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(BlueView);
}

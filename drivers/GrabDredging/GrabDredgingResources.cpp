#include "GrabDredgingResources.h"

#include <QtGlobal>

void registerGrabDredgingResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(GrabDredging);
}

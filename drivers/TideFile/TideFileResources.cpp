#include "drivers/TideFile/TideFileResources.h"

#include <QtGlobal>

void registerTideFileResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(TideFile);
}

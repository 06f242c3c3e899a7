#include "EdgeTechResources.h"

#include <QtGlobal>

void registerEdgeTechResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(EdgeTech);
}

#include "KnudsenResources.h"

#include <QtGlobal>

void registerKnudsenResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Knudsen);
}

#include "Reson7KResources.h"

#include <QtGlobal>

void registerReson7KResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Reson7K);
}

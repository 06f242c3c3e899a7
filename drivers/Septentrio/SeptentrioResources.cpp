#include "SeptentrioResources.h"

#include <QtGlobal>

void registerSeptentrioResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Septentrio);
}

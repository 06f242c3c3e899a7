#include "OdomMB1Resources.h"

#include <QtGlobal>

void registerOdomMB1Resources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(OdomMB1);
}

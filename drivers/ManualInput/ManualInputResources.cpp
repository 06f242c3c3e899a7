#include "drivers/ManualInput/ManualInputResources.h"

#include <QtGlobal>

void registerManualInputResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(ManualInput);
}

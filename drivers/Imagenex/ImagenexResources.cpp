#include "ImagenexResources.h"

#include <QtGlobal>

void registerImagenexResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Imagenex);
}

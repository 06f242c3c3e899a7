#include "drivers/Simulation/SimulationResources.h"

#include <QtGlobal>

void registerSimulationResources()
{
    // The library's own initialiser normally runs at load; this does not rely on it.
    Q_INIT_RESOURCE(Simulation);
}

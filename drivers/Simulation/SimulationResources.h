#pragma once

// Makes the driver's images reachable under ":/Resources".
void registerSimulationResources();

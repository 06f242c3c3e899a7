#pragma once

#include "modules/vehicles/VehiclePosBuffer.h"

#include <vector>

// A vessel and the vehicles that depend on it: the vessel's buffer first.
struct VehiclePosGroup
{
    int vesselId = 0;
    std::vector<VehiclePosBuffer> buffers;
};

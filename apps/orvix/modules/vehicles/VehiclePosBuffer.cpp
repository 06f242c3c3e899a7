#include "modules/vehicles/VehiclePosBuffer.h"

void VehiclePosBuffer::push(const Tvl::Data::VehiclePosResult &result)
{
    if (results.size() >= capacity)
        results.pop_front();
    results.push_back(result);
    lastTime = result.getTime();
}

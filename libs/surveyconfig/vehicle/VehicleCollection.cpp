#include "surveyconfig/vehicle/VehicleCollection.h"

namespace Tvl::SurveyConfig
{

VehicleCollection::~VehicleCollection() = default;

OffsetLocationList VehicleCollection::getAllOffsetLocations(
    std::vector<int32_t> *vehicleIdsOut) const
{
    OffsetLocationList all;
    const bool qualify = size() > 1;
    for (const Vehicle &vehicle : *this)
    {
        for (OffsetLocation location : vehicle.getOffsets())
        {
            if (qualify)
                location.setName(vehicle.getName() + QLatin1Char('-') + location.getName());
            all.append(location);
            if (vehicleIdsOut)
                vehicleIdsOut->push_back(vehicle.getId());
        }
    }
    return all;
}

} // namespace Tvl::SurveyConfig

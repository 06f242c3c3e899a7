#pragma once

#include "surveyconfig/vehicle/Vehicle.h"

#include <QList>

#include <vector>

namespace Tvl::SurveyConfig
{

// The vehicles of a configuration in document order.
class VehicleCollection : public QList<Vehicle>
{
public:
    VehicleCollection() = default;
    VehicleCollection(const VehicleCollection &) = default;
    VehicleCollection &operator=(const VehicleCollection &) = default;
    virtual ~VehicleCollection();

    // Copies of all locations in order; with more than one vehicle each copy
    // is named "<vehicle>-<location>".
    OffsetLocationList getAllOffsetLocations(std::vector<int32_t> *vehicleIdsOut = nullptr) const;
};

} // namespace Tvl::SurveyConfig

#pragma once

#include <QtGlobal>

namespace Tvl::Data {

// Position of one offset location of a vehicle at the time of its VehiclePosResult.
struct VehicleOffsetPosition
{
    qint32 offsetId = 0;
    bool isReference = false; // the location is the vehicle's reference point
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    double longitude = 0.0;
    double latitude = 0.0;
    double ellipsoidHeight = 0.0;
    double heightWL = 0.0;
    float cogThu = 0.0f;
    float cogTvu = 0.0f;
};

} // namespace Tvl::Data

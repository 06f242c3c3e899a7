#pragma once

namespace Tvl::Traject {

// The ASCII format fields a trajectory reads and writes.
enum TrajectoryFieldType
{
    Pitch = 1,
    Roll = 2,
    Heading = 3,
    Heave = 4,
    PositionX = 13,
    PositionY = 14,
    PositionZ = 15,
    PositionQI = 16,
    PositionXError = 17,
    PositionYError = 18,
    PositionZError = 19,
    Comment = 101,
    Time = 508,
    Date = 509,
    GpsTide = 716
};

// Field option of coordinates given in WGS 84 rather than in grid.
constexpr int GeographicFieldOption = 2;

} // namespace Tvl::Traject

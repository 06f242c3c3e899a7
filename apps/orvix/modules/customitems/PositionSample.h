#pragma once

namespace CustomItems {

// One position of a compared point in the grid of the configuration.
struct PositionSample
{
    double time = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool fromResult = false;
    double pitch = 0.0;
    double roll = 0.0;
    double gridHeading = 0.0;
};

} // namespace CustomItems

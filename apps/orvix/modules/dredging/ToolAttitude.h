#pragma once

namespace Tvl::Dredge {

// A vehicle's attitude as a position result carries it, in degrees and metres.
struct ToolAttitude
{
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0;
    double heave = 0.0;
};

} // namespace Tvl::Dredge

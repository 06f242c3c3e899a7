#pragma once

namespace Tvl::SurveyConfig {

// One sample of a sound-velocity profile.
struct SvpEntry
{
    SvpEntry() = default;
    SvpEntry(double d, double v, double t = 0.0)
        : depth(d)
        , velocity(v)
        , temperature(t)
    { }

    // Metres, positive downwards from the surface.
    double depth = 0.0;
    // Metres per second.
    double velocity = 1500.0;
    // As the source gives it; 0 when it gives none.
    double temperature = 0.0;
};

} // namespace Tvl::SurveyConfig

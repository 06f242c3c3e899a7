#pragma once

#include "math/PolyLine3D.h"

#include <limits>
#include <vector>

// One sample along a profile line; value is emptyValue where the grid has no data.
struct ProfileSample
{
    static constexpr double emptyValue = std::numeric_limits<double>::max();

    double x = 0.0;
    double y = 0.0;
    double value = emptyValue;
    double along = 0.0;

    bool isEmpty() const { return value == emptyValue; }
};

// What the writer gets for one line: the samples in order of distance along, and the line.
struct ProfileData
{
    std::vector<ProfileSample> samples;
    Tvl::Math::PolyLine3D line;
};

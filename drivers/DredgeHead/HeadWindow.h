#pragma once

#include "math/Point3D.h"

#include <vector>

// The across-track window of one dredge head and what fell into it over the
// recent pings; points are relative to the head's location.
struct HeadWindow
{
    double lowerBound = 0.0;
    double upperBound = 0.0;
    double starboard = 0.0;
    double forward = 0.0;
    double up = 0.0;
    int despikeCount = 0;
    double meanHeight = 0.0;
    double maxHeight = 0.0;
    std::vector<Tvl::Math::Point3D> points;

    // The lower bound is outside, the upper one inside.
    bool covers(double x) const { return lowerBound < x && x <= upperBound; }
};

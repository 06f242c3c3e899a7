#pragma once

#include <vector>

class QCPCurveEx;

namespace Display {

// The sampled heights of one profile layer along the section; DBL_MAX marks no value.
struct ProfileLayerCurve
{
    QCPCurveEx *curve = nullptr;
    std::vector<double> keys;
    std::vector<double> values;
};

struct ProfileSampleSpacing
{
    int count = 2;
    double step = 0.0;
};

// Samples from the left edge to about 10 % beyond the right one, a quarter grid cell apart
// and at most 500 of them.
ProfileSampleSpacing profileSampleSpacing(double rangeSize, double gridCellSize);
// Linear between the keys around a, clamped to the first and last value; DBL_MAX when empty.
double valueAt(const ProfileLayerCurve &layer, double a);

} // namespace Display

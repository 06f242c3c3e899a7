#pragma once

#include "math/Point3D.h"

#include <cstdint>

struct CalCombi;

// How well the two lines of a pair agree; count 0 means no result.
struct PairQualityResult
{
    int32_t count = 0;
    double spread = 0.0;
    // Smaller is better.
    double quality = 0.0;
};

// Scores the footprints of a pair's two lines for one angle (1 roll, 2 pitch, else heading).
// Each calibration task owns one; not shared between threads.
class IPairQualityCalculator
{
public:
    virtual ~IPairQualityCalculator() = default;
    virtual void reset(const CalCombi &combination, int angleType) = 0;
    virtual void addPoint(bool onSecondLine, const Tvl::Math::Point3D &point) = 0;
    virtual PairQualityResult calculate() = 0;
};

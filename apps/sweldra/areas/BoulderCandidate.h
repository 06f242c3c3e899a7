#pragma once

#include "areas/ContourRing.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoulderDetect {

// Nested contour rings that may be one boulder, with its measures.
struct BoulderCandidate
{
    enum Status : int32_t
    {
        Accepted = 0,
        TooLow = 1,
        TooNarrow = 2,
        TooLong = 3
    };

    double top = 0.0;
    double seabedMean = 0.0;
    // 0 until measured.
    double seabedMinimum = 0.0;
    double footArea = 0.0;
    double width = 0.0;
    double length = 0.0;
    Tvl::Math::OrientedBox2D footBox;
    int32_t status = Accepted;
    // Ascending by level: the foot ring first, the top ring last.
    std::vector<const ContourRing *> rings;
};

// The candidates of one partition.
using BoulderContainer = std::vector<BoulderCandidate>;
using BoulderContainerPtr = std::shared_ptr<BoulderContainer>;

} // namespace BoulderDetect

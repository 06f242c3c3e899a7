#pragma once

#include "areas/BoulderCandidate.h"
#include "math/Rect2D.h"
#include "project/Boulder.h"
#include "util/areas/CadObjectCollection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace BoulderDetect {

// What the boulder build found in one grid partition. The contours and candidates are held
// only while the build runs.
struct PartitionBoulders
{
    // The partition's extent grown by 1.5 x the largest boulder length on every side.
    Tvl::Math::Rect2D bounds;
    int32_t column = 0;
    int32_t row = 0;
    // Contour lines the candidate search looked at; -1 when it was cancelled.
    int64_t contourCount = 0;
    std::shared_ptr<Tvl::Util::CadObjectCollection> contours;
    BoulderContainerPtr candidates;
    std::vector<Boulder> boulders;
};

} // namespace BoulderDetect

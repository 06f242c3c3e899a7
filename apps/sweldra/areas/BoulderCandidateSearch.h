#pragma once

#include "areas/BoulderCandidate.h"
#include "areas/BoulderSearchParameters.h"

#include <cstdint>
#include <vector>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
struct CadObjectCollection;
} // namespace Tvl::Util

// From the contour lines of a partition to judged boulder candidates: closed rings of a fitting
// size, nested rings grouped under their outermost, heights read from the grid, and the limits
// applied.
namespace BoulderDetect {

// Keeps every closed line whose fitted box is wider than minSize and shorter than maxSize, in
// collection order. The number of lines looked at; -1 when cancelled (the rings so far stay).
int64_t findContourCandidates(const Tvl::Util::CadObjectCollection &contours,
    std::vector<ContourRing> &rings, double minSize, double maxSize,
    Tvl::Util::IProgress *progress);

// Groups each unused ring that passes the length, ratio, ellipse and area tests with the unused
// higher rings nested inside it; a group of at least minimumNesting rings becomes a candidate.
// The rings are sorted by area, largest first, and marked used as they are grouped.
void buildCandidates(BoulderContainer &container, const BoulderSearchParameters &settings,
    std::vector<ContourRing> &rings, int minimumNesting);

// The top from the highest cell meeting the top ring, the seabed from the cells just outside
// the foot ring (layer 0).
void measureCandidates(BoulderContainer &container, Tvl::Grid::Grid &grid);

// Candidates still accepted get 1 when too low above the seabed, 2 too narrow, 3 too long.
void rejectCandidates(BoulderContainer &container, const BoulderSearchParameters &settings);

} // namespace BoulderDetect

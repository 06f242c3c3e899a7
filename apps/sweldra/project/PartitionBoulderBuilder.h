#pragma once

#include "areas/BoulderSearchParameters.h"
#include "project/PartitionBoulders.h"

namespace Tvl::Grid {
class Grid;
class Partition;
} // namespace Tvl::Grid
namespace Tvl::Util {
class IProgress;
}

namespace BoulderDetect {

// The boulders of one grid partition: its surface (with a margin) contoured in memory at the
// fine interval, closed contours grouped and judged as candidates, and every accepted candidate
// made a boulder with a smoothed footprint.
class PartitionBoulderBuilder
{
public:
    PartitionBoulderBuilder(Tvl::Grid::Grid &grid, const BoulderSearchParameters &settings);

    // The progress sink (none: none) reaches the candidate search, which it may cancel.
    PartitionBoulders build(const Tvl::Grid::Partition &partition, Tvl::Util::IProgress *progress);

    // Shrinks and grows the ring by d; keeps that, at the unsmoothed ring's last height, only
    // when it still encloses every vertex of the top ring.
    static void smoothBaseRing(
        Tvl::Math::PolyLine3D &ring, const Tvl::Math::PolyLine3D &topRing, double d);

private:
    Tvl::Grid::Grid &m_grid;
    BoulderSearchParameters m_settings;
};

} // namespace BoulderDetect

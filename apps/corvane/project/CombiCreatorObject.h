#pragma once

#include "project/CombiCreator.h"

#include <vector>

// Laser calibration over a fixed object area given by the user: a pair scores the smaller of
// its lines' footprint counts inside the area, and all three analysis areas are that box.
class CombiCreatorObject : public CombiCreator
{
public:
    using CombiCreator::CombiCreator;

    // Footprints of each file inside the object area, after fillCoverage.
    const std::vector<int> &objectCounts() const { return m_counts; }

protected:
    double pairScore(const sLinePair &pair) override;
    void buildAreas(CalCombi &combination) override;
    std::vector<CalCombi> combinePairs(const std::vector<const sLinePair *> &pairs) override;
    int32_t classifyPair(const sLinePair &pair) override;
    void fillCoverage(int32_t headId) override;

private:
    // Bearing from a track's first to its last vertex; 0 for an empty track.
    static double trackBearing(const Tvl::Math::PolyLine3D &track);

    std::vector<int> m_counts;
};

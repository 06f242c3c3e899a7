#pragma once

#include "modules/objectdetection/CableDetection.h"

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Detection {

// Finds the nearest (or farthest) compact group of beams of a ping and
// reduces it to one point with a bearing and a distance.
class CableDetector
{
public:
    CableDetector();
    virtual ~CableDetector();

    // True when a group was found.
    bool detect(const Data::PingResult &ping);
    const CableDetection &detection() const { return m_detection; }

    int minimumHits = 1;
    double clusterTolerance = 0.1; // metres between neighbouring beams
    double minimumRange = 0.1; // metres from the reference to a group's centre
    double spareTolerance = 0.3;
    int selection = 1; // 1 nearest group, otherwise the farthest

private:
    void fit();

    CableDetection m_detection;
};

} // namespace Tvl::Detection

#pragma once

#include "math/PolyLine3D.h"
#include "mbecalc/ping/PingRecord.h"

#include <cstdint>
#include <vector>

class ProjectData;

// Descriptions of one survey line (the pings of one raw file) for pairing and combining lines.
// The pings used are the valid pings of the given transducer, in file order.
namespace CVFunctions {

// A cell of the overlap launch-angle measure.
struct sCell
{
    int32_t countFirst = 0;
    double sumFirst = 0.0;
    int32_t countSecond = 0;
    double sumSecond = 0.0;
};

// True when the mean footprint height rises from one used ping to the next more often than
// it falls.
bool footprintZRisesAlongLine(int32_t transducer, const std::vector<Tvl::MbeCalc::PingRecord> &pings);
// The middle beams' transmit positions of at most n used pings at equal steps; the last used
// ping itself is never taken.
Tvl::Math::PolyLine3D sampledTrackPolyLine(
    int32_t transducer, const std::vector<Tvl::MbeCalc::PingRecord> &pings, int n);
// Mean absolute launch angle of the accepted beams of both files in the cells both cover; 0
// when they share none.
double meanOverlapLaunchAngle(
    int32_t transducer, const ProjectData &project, int32_t firstFile, int32_t secondFile);

} // namespace CVFunctions

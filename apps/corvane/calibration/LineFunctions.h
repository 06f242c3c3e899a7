#pragma once

#include "math/PolyLine3D.h"
#include "mbecalc/ping/PingRecord.h"

#include <cstdint>
#include <vector>

class ProjectData;

// True when the mean footprint height of the head's valid pings rises from one ping to the
// next more often than it falls.
bool isRisingLine(int32_t headId, const std::vector<Tvl::MbeCalc::PingRecord> &pings);
// At most n centre-beam footprints of the head's valid pings at equal ping-index steps.
Tvl::Math::PolyLine3D makeTrackPolyline(
    int32_t headId, const std::vector<Tvl::MbeCalc::PingRecord> &pings, int n);
// Reversed when its first-to-last bearing is more than 90 degrees off the bearing.
void orientPolyline(Tvl::Math::PolyLine3D &line, double bearing);
// Degrees between two bearings, 0..180.
double bearingDifference(double a, double b);
// Mean absolute launch angle of the accepted beams of both files in the cells both cover.
double meanCommonLaunchAngle(int32_t headId, const ProjectData &project, int32_t fileA, int32_t fileB);

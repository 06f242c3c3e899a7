/*
 * Fits a rectangle to a ping's beams once and returns the result kept in the write info on later
 * calls.
 */
#include "writers/PingFootprint.h"

#include "data/results/PingResult.h"
#include "math/MinAreaRect.h"

namespace Tvl::MbeProc::SWShared {

Math::OrientedBox2D defaultFootprint()
{
    return Math::OrientedBox2D(
        Math::OrientedBoxCore2D { { 0.0, 0.0 }, { { 1.0, 0.0 }, { 0.0, 1.0 } }, { 1.0, 1.0 } });
}

const Math::OrientedBox2D &pingFootprint(
    PingWriteInfo &info, const Data::PingResult &ping, std::vector<Math::Point3D> &scratch)
{
    if (info.footprintComputed)
        return info.footprint;
    // Set before the fit, so a ping without beams counts as done too; the flag must be cleared for
    // the next ping.
    info.footprintComputed = true;
    info.footprint = defaultFootprint();
    if (ping.beams.empty())
        return info.footprint;
    scratch.clear();
    for (const Data::PingBeam &beam : ping.beams)
        scratch.emplace_back(beam.easting, beam.northing, 0.0);
    // With the last beam at (500, 200), the fallback spans 499 to 501 and 199 to 201.
    if (!Math::minAreaRectOfFlat(scratch, info.footprint)) {
        info.footprint = defaultFootprint();
        info.footprint.setCenter(ping.beams.back().easting, ping.beams.back().northing);
    }
    return info.footprint;
}

} // namespace Tvl::MbeProc::SWShared

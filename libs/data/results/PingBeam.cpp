/*
 * Works out a beam's height and ping details, allowing for beams without a ping.
 */
#include "data/results/PingBeam.h"

#include "data/results/PingResult.h"

namespace Tvl::Data {

double getBeamZ(const PingBeam &beam)
{
    // The ping's flag takes precedence and adds both corrections: height -20 with 0.5 and 0.2
    // gives -19.3. With the beam's flag alone it is -19.8.
    if (beam.ping && (beam.ping->flags & PingResult::FlagApplyCorrections))
        return beam.height + double(beam.ping->verticalCorrection)
            + double(beam.verticalCorrection);
    if (beam.flags & PingResult::BeamFlagApplyCorrection)
        return beam.height + double(beam.verticalCorrection);
    return beam.height;
}

Math::Point3D beamPosition(const PingBeam &beam)
{
    return Math::Point3D(beam.easting, beam.northing, getBeamZ(beam));
}

double pingVerticalCorrection(const PingBeam &beam)
{
    return beam.ping ? double(beam.ping->verticalCorrection) : 0.0;
}

qint32 pingNumberOf(const PingBeam &beam)
{
    return beam.ping ? beam.ping->pingNumber : 0;
}

} // namespace Tvl::Data

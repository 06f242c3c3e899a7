#include "decode/las/LasBeamPoint.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::Decode {

LasWriter::Point lasPointOf(const Data::PingBeam &beam, const Data::PingResult &ping)
{
    LasWriter::Point point;
    point.x = beam.easting;
    point.y = beam.northing;
    point.z = Data::getBeamZ(beam);
    const double intensity = std::clamp(double(beam.intensity), 0.0, 65535.0);
    point.intensity = uint16_t(intensity);
    point.classification = beam.classification & 0x1f;
    point.withheld = isRejectedBeam(beam);
    point.pointSourceId = uint16_t(ping.fileId & 0xffff);
    point.gpsTime = LasWriter::gpsTimeOf(beam.time);
    const uint32_t colour = uint32_t(beam.value32);
    point.red = uint16_t(((colour >> 16) & 0xff) * 256);
    point.green = uint16_t(((colour >> 8) & 0xff) * 256);
    point.blue = uint16_t((colour & 0xff) * 256);
    return point;
}

bool isRejectedBeam(const Data::PingBeam &beam)
{
    return (beam.flags & 0x01) != 0;
}

bool lasRecordCoordinate(double value, double offset, double scale, int32_t &out)
{
    const double scaled = std::round((value - offset) / scale);
    if (!(std::fabs(scaled) <= double(std::numeric_limits<int32_t>::max()))) {
        return false;
    }
    out = static_cast<int32_t>(scaled);
    return true;
}

} // namespace Tvl::Decode

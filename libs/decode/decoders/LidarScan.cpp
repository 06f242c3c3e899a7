/*
 * Converts a revolution's points into one laser item, and sorts points by azimuth. The two work
 * independently, but sorting first changes which point the item's times count from.
 */
#include "decode/decoders/LidarScan.h"

#include "data/raw/RawDataLaser.h"
#include "math/ScalarMath.h"
#include "util/TimeConversion.h"

#include <algorithm>

namespace Tvl::Decode {

std::shared_ptr<Data::RawDataLaser> lidarScanItem(const std::vector<LidarPoint> &points,
    const SurveyConfig::Devices::DecoderPacket &packet, const LidarScanOptions &options)
{
    const auto first = std::find_if(points.begin(), points.end(),
        [](const LidarPoint &point) { return point.distance != 0.0F; });
    // A revolution without a single return, or without points, gives no item.
    if (first == points.end())
        return nullptr;
    auto item = std::make_shared<Data::RawDataLaser>(packet.deviceId, 0);
    item->setTimeTag(packet.timeTag);
    // The offsets count from the first point of the revolution, kept or not.
    const double start = points.front().time;
    // Only this copy is aligned to the hour; the delays below still subtract the unaligned start.
    double decoded = start;
    if (options.alignToHour)
        Util::alignToReferenceHour(decoded, packet.timeTag);
    item->setDecodedTime(decoded);
    item->setLaserFlag0(options.timeSynchronised);
    item->setPingNumber(options.pingNumber);
    std::vector<Data::LaserPoint> &out = item->points();
    out.reserve(points.size());
    for (const LidarPoint &point : points) {
        if (point.distance == 0.0F)
            continue;
        Data::LaserPoint laser;
        laser.delay = point.time - start;
        // Lasers count from zero, beams from one.
        laser.beamNumber = point.laser + 1;
        laser.quality = float(point.laser + 1);
        laser.intensity = point.reflectivity;
        laser.a = point.elevation;
        // The azimuth is negated before normalising, which reverses its turning sense.
        laser.b = float(Math::normalizeAngle180(-double(point.azimuth)));
        laser.c = point.distance;
        laser.flags = point.flags;
        out.push_back(laser);
    }
    return item;
}

void sortByAzimuth(std::vector<LidarPoint> &points)
{
    std::stable_sort(points.begin(), points.end(), [](const LidarPoint &a, const LidarPoint &b) {
        // Equal azimuths are ordered by laser, and points equal in both keep their arrival order.
        return a.azimuth < b.azimuth || (a.azimuth == b.azimuth && a.laser < b.laser);
    });
}

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/DecoderPacket.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace Tvl::Data {
class RawDataLaser;
}

namespace Tvl::Decode {

// One return of a spinning lidar, as collected across packets.
struct LidarPoint
{
    float azimuth = 0.0F; // degrees, clockwise as the scanner counts
    float elevation = 0.0F; // degrees
    float distance = 0.0F; // metres
    float reflectivity = 0.0F;
    quint16 laser = 0; // channel, from 0
    quint16 flags = 0;
    quint16 frame = 0; // the scanner's own frame number, where it gives one
    double time = 0.0; // seconds, on the scanner's clock
};

// The settings that make a revolution into a laser item.
struct LidarScanOptions
{
    qint32 pingNumber = 0;
    bool timeSynchronised = false;
    // Scanner clocks that count from the top of the hour are moved next to the packet time.
    bool alignToHour = true;
};

// A laser item of the points with a distance (polar: elevation, beam angle = the negated
// azimuth in -180..180, range), timed from the first point; null when no point has a
// distance. The points are taken in the order given.
std::shared_ptr<Data::RawDataLaser> lidarScanItem(const std::vector<LidarPoint> &points,
    const SurveyConfig::Devices::DecoderPacket &packet, const LidarScanOptions &options);

// Orders a revolution by azimuth, ties by laser.
void sortByAzimuth(std::vector<LidarPoint> &points);

} // namespace Tvl::Decode

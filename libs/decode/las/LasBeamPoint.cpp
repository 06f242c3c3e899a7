#include "decode/las/LasBeamPoint.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"

#include <algorithm>
#include <utility>
#include <vector>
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

bool lasEditedHeight(int32_t stored, double offset, double scale, double edit, int32_t &out)
{
    out = stored;
    if (edit == 0.0)
        return true;
    return scale != 0.0 && lasRecordCoordinate(stored * scale + offset + edit, offset, scale, out);
}

bool copyPointsOfPing(const Data::PingResult &ping, quint64 count, const quint64 &next,
    const std::function<LasPointCopy(const Data::PingBeam *)> &copy, QString &error)
{
    std::vector<std::pair<quint64, const Data::PingBeam *>> points;
    const qint64 first = std::max<qint64>(ping.storedRecordPosition, 0);
    bool placed = true;
    for (const Data::PingBeam &beam : ping.beams) {
        const quint64 point = quint64(first) + quint64(std::max(beam.beamNumber, 1) - 1);
        placed = placed && beam.beamNumber >= 1 && point >= next && point < count;
        points.emplace_back(point, &beam);
    }
    std::sort(points.begin(), points.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (size_t i = 1; i < points.size(); ++i)
        placed = placed && points[i].first != points[i - 1].first;
    if (!placed) {
        error = QStringLiteral("Ping %1 names points the file does not hold in its place")
                    .arg(ping.pingNumber);
        return false;
    }
    int refused = 0;
    for (const auto &[point, beam] : points) {
        while (next < point) {
            if (copy(nullptr) == LasPointCopy::Failed)
                return false;
        }
        const LasPointCopy copied = copy(beam);
        if (copied == LasPointCopy::Failed)
            return false;
        refused += copied == LasPointCopy::HeightRefused ? 1 : 0;
    }
    if (refused > 0) {
        error = QStringLiteral("Ping %1: %2 edited height(s) lie too far from the file's offset; "
                               "those points were left as they were")
                    .arg(ping.pingNumber)
                    .arg(refused);
        return false;
    }
    return true;
}

} // namespace Tvl::Decode

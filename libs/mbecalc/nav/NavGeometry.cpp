#include "mbecalc/nav/NavGeometry.h"

#include "math/Bearings.h"
#include "math/RotationMatrix3.h"
#include "math/ScalarMath.h"
#include "mbecalc/nav/AttitudeRecord.h"
#include "mbecalc/nav/NavMarkers.h"
#include "mbecalc/nav/PositionRecord.h"

#include <algorithm>
#include <cmath>

namespace Tvl::MbeCalc {

Math::Point3D leverArmToGrid(const AttitudeRecord &attitude, const Math::Point3D &leverArm,
    double scaleX, double scaleY, double unitScale)
{
    const Math::RotationMatrix3 rotation(attitude.pitch, attitude.roll, attitude.heading, 0);
    double east = leverArm.x;
    double north = leverArm.y;
    double up = leverArm.z;
    rotation.rotateToEnu(east, north, up);
    return Math::Point3D(east * scaleX * unitScale, north * scaleY * unitScale, up * unitScale);
}

double courseOverGroundOf(
    const std::vector<PositionRecord> &records, double t1, double t2, bool onlyProcessed)
{
    if (records.size() < 2)
        return NoNavValue;
    if (t1 > t2)
        std::swap(t1, t2);
    if (t1 == TimeOpenStart && t2 == TimeOpenEnd) {
        const PositionRecord &a = records.front();
        const PositionRecord &b = records.back();
        return Math::bearingDeg(a.x, a.y, b.x, b.y, 0.0, true);
    }

    const auto byTime = [](const PositionRecord &record, double t) { return record.time < t; };
    auto begin = std::lower_bound(records.begin(), records.end(), t1, byTime);
    if (begin == records.end())
        begin = records.begin();
    // One past the last record not later than t2.
    const auto end = std::upper_bound(records.begin(), records.end(), t2,
        [](double t, const PositionRecord &record) { return t < record.time; });
    if (end - begin < 2)
        return NoNavValue;

    double sumSin = 0.0;
    double sumCos = 0.0;
    bool any = false;
    for (auto it = begin + 1; it < end; ++it) {
        const PositionRecord &a = *(it - 1);
        const PositionRecord &b = *it;
        if (a.qualityFlags != 0 || b.qualityFlags != 0)
            continue;
        if (onlyProcessed && !(a.isProcessed() && b.isProcessed()))
            continue;
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double bearing = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dx, dy);
        sumSin += std::sin(bearing);
        sumCos += std::cos(bearing);
        any = true;
    }
    if (!any)
        return NoNavValue;
    if (sumSin == 0.0 && sumCos == 0.0)
        return 0.0;
    return Math::normalizeAngle360(std::atan2(sumSin, sumCos) * Math::RadToDeg);
}

double speedOverGroundOf(const std::vector<PositionRecord> &records, double window)
{
    if (records.size() < 2)
        return 0.0;
    std::size_t start = 0;
    if (window != TimeOpenEnd) {
        const double from = records.back().time - window;
        const auto after = std::upper_bound(records.begin(), records.end(), from,
            [](double t, const PositionRecord &record) { return t < record.time; });
        if (after != records.begin())
            start = std::size_t(after - records.begin()) - 1;
    }
    double sum = 0.0;
    int count = 0;
    for (std::size_t i = start + 1; i < records.size(); ++i) {
        const PositionRecord &a = records[i - 1];
        const PositionRecord &b = records[i];
        if (b.time == a.time)
            continue;
        sum += Math::arcDistance3D(a.x, a.y, a.z, b.x, b.y, b.z, 0.0) / std::fabs(b.time - a.time);
        ++count;
    }
    return count == 0 ? 0.0 : sum / count;
}

} // namespace Tvl::MbeCalc

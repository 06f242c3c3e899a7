/*
 * Shortens the collected line when the result is asked for, either by dropping points near the
 * last kept one or by smoothing. The inherited line itself stays unchanged.
 */
#include "export/TrackExportReducerByDistance.h"

#include <cmath>

TrackExportReducerByDistance::TrackExportReducerByDistance(double minDistance, bool smoothing)
    : m_minDistance(minDistance)
    , m_smoothing(smoothing)
{
}

Tvl::Math::PolyLine3D TrackExportReducerByDistance::result(Tvl::Util::IProgress *)
{
    return reduced(m_line, m_minDistance, m_smoothing);
}

Tvl::Math::PolyLine3D TrackExportReducerByDistance::reduced(
    const Tvl::Math::PolyLine3D &line, double minDistance, bool smoothing)
{
    const uint32_t n = line.count();
    if (n == 0)
        return line;
    if (!smoothing) {
        Tvl::Math::PolyLine3D kept;
        kept.addPoint(line.at(0));
        const double limit = minDistance * minDistance;
        for (uint32_t i = 1; i < n; ++i) {
            const Tvl::Math::Point3D &last = kept.points().back();
            const double dx = line.at(i).x - last.x;
            const double dy = line.at(i).y - last.y;
            // Distance is taken from the last kept point, so slow movement adds up. For a minimum
            // of 5 the limit is 25, and a step of 3 and 4 is dropped as not above it. The last
            // point is kept regardless.
            if (i == n - 1 || limit < dx * dx + dy * dy)
                kept.addPoint(line.at(i));
        }
        return kept;
    }
    Tvl::Math::PolyLine3D smoothed = line;
    // A length of 103 with a distance of 5 gives 20 blocks; a distance of 0 gives none and avoids
    // the division.
    const double blocks = minDistance > 0.0 ? std::trunc(line.length2D() / minDistance) : 0.0;
    if (blocks >= 1.0 && blocks <= double(n))
        smoothed.smooth(uint32_t(blocks));
    smoothed.insertPoint(0, line.at(0));
    smoothed.addPoint(line.at(n - 1));
    return smoothed;
}

#include "store/sRecord.h"

#include "math/OrientedBoxCore2D.h"
#include "math/PolyLine3D.h"

#include <algorithm>
#include <limits>

namespace Tvl::Sp {

namespace {

double clampedCoordinate(double value)
{
    constexpr double largest = std::numeric_limits<double>::max();
    return std::clamp(value, -largest, largest);
}

} // namespace

sRecord sRecord::fromFootprint(const Math::OrientedBox2D &footprint, Math::Bounds2D &box)
{
    const Math::OrientedBoxCore2D core = footprint.toGteBox();
    box = { std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest() };
    for (const double across : { -1.0, 1.0 })
        for (const double along : { -1.0, 1.0 }) {
            const double x = core.center[0] + across * core.extent[0] * core.axis[0][0]
                + along * core.extent[1] * core.axis[1][0];
            const double y = core.center[1] + across * core.extent[0] * core.axis[0][1]
                + along * core.extent[1] * core.axis[1][1];
            box[0] = std::min(box[0], clampedCoordinate(x));
            box[1] = std::min(box[1], clampedCoordinate(y));
            box[2] = std::max(box[2], clampedCoordinate(x));
            box[3] = std::max(box[3], clampedCoordinate(y));
        }
    sRecord record;
    sRotation &r = record.m_Rotation;
    r.axisX = float(core.axis[0][0]);
    r.axisY = float(core.axis[0][1]);
    r.halfSize1 = float(core.extent[0]);
    r.halfSize2 = float(core.extent[1]);
    r.m_bDir2XInv = core.axis[1][0] != core.axis[0][1];
    r.m_bDir2YInv = core.axis[1][1] != core.axis[0][0];
    return record;
}

Math::OrientedBox2D sRecord::footprint(const Math::Bounds2D &box) const
{
    Math::OrientedBoxCore2D core;
    core.center[0] = 0.5 * (box[0] + box[2]);
    core.center[1] = 0.5 * (box[1] + box[3]);
    core.axis[0][0] = m_Rotation.axisX;
    core.axis[0][1] = m_Rotation.axisY;
    core.axis[1][0] = m_Rotation.m_bDir2XInv ? -double(m_Rotation.axisY) : m_Rotation.axisY;
    core.axis[1][1] = m_Rotation.m_bDir2YInv ? -double(m_Rotation.axisX) : m_Rotation.axisX;
    core.extent[0] = m_Rotation.halfSize1;
    core.extent[1] = m_Rotation.halfSize2;
    return Math::OrientedBox2D(core);
}

} // namespace Tvl::Sp

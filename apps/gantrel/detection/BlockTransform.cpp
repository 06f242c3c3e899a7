/*
 * Converts a block's placement to a rigid matrix and back, and keeps it in settings. toMatrix
 * joins three axis rotations as quaternions, while fromMatrix reads each angle from a few matrix
 * elements, which works only for that rotation order, so the two have to change together.
 */
#include "detection/BlockTransform.h"

#include "math/ScalarMath.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace Tvl::Gantrel {

namespace {

constexpr double kRadPerDeg = 0.017453292519943295;

struct Quaternion
{
    double w, x, y, z;

    // The axis must have unit length; a quaternion carries half the angle, so 90 degrees about z
    // gives w = z = 0.707.
    static Quaternion fromAxisAngle(double ax, double ay, double az, double radians)
    {
        const double s = std::sin(radians / 2.0);
        return {std::cos(radians / 2.0), ax * s, ay * s, az * s};
    }

    // Order matters: the right-hand rotation acts first, so toMatrix rolls a point, then pitches
    // it, then turns it to the heading.
    Quaternion operator*(const Quaternion &o) const
    {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
};

} // namespace

BlockTransform::Matrix BlockTransform::toMatrix() const
{
    const Quaternion q = Quaternion::fromAxisAngle(0.0, 0.0, -1.0, heading * kRadPerDeg)
        * Quaternion::fromAxisAngle(1.0, 0.0, 0.0, pitch * kRadPerDeg)
        * Quaternion::fromAxisAngle(0.0, 1.0, 0.0, roll * kRadPerDeg);
    const double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    const double w = q.w / n, x = q.x / n, y = q.y / n, z = q.z / n;
    return {1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), this->x, //
        2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), this->y, //
        2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), this->z, //
        0.0, 0.0, 0.0, 1.0};
}

BlockTransform BlockTransform::fromMatrix(const Matrix &m)
{
    constexpr double kDegPerRad = 57.29577951308232;
    const auto at = [&m](int r, int c) { return m[static_cast<size_t>(r * 4 + c)]; };
    // toMatrix gives Rz(-heading) * Rx(pitch) * Ry(roll): its last row is that
    // of Rx * Ry, its middle column Rz(-heading) * (0, cos pitch, sin pitch).
    BlockTransform t;
    // Element (2, 1) is sin pitch; rounding can push it just past 1, where asin would give no
    // number, hence the clamp.
    t.pitch = Math::roundToDecimals(std::asin(std::clamp(at(2, 1), -1.0, 1.0)) * kDegPerRad, 2);
    // Both elements carry the factor cos pitch, which cancels in atan2 while pitch lies strictly
    // between -90 and 90; the heading below relies on the same.
    t.roll = Math::roundToDecimals(std::atan2(-at(2, 0), at(2, 2)) * kDegPerRad, 2);
    t.heading = Math::roundToDecimals(std::atan2(at(0, 1), at(1, 1)) * kDegPerRad, 2);
    // Wrapped after rounding: -90 becomes 270, while -0.004 has already become 0 and cannot end up
    // as 360.
    if (t.heading < 0.0)
        t.heading += 360.0;
    t.x = Math::roundToDecimals(at(0, 3), 2);
    t.y = Math::roundToDecimals(at(1, 3), 2);
    t.z = Math::roundToDecimals(at(2, 3), 2);
    return t;
}

void BlockTransform::load(const QSettings &settings)
{
    // A key that is not stored reads as 0, so loading overwrites all six fields; the names must
    // match those in save.
    x = settings.value(QStringLiteral("m_dTranslationX")).toDouble();
    y = settings.value(QStringLiteral("m_dTranslationY")).toDouble();
    z = settings.value(QStringLiteral("m_dTranslationZ")).toDouble();
    pitch = settings.value(QStringLiteral("m_dPitch")).toDouble();
    roll = settings.value(QStringLiteral("m_dRoll")).toDouble();
    heading = settings.value(QStringLiteral("m_dHeading")).toDouble();
}

void BlockTransform::save(QSettings &settings) const
{
    settings.setValue(QStringLiteral("m_dTranslationX"), x);
    settings.setValue(QStringLiteral("m_dTranslationY"), y);
    settings.setValue(QStringLiteral("m_dTranslationZ"), z);
    settings.setValue(QStringLiteral("m_dPitch"), pitch);
    settings.setValue(QStringLiteral("m_dRoll"), roll);
    settings.setValue(QStringLiteral("m_dHeading"), heading);
}

bool BlockTransform::operator==(const BlockTransform &o) const
{
    return x == o.x && y == o.y && z == o.z && heading == o.heading && pitch == o.pitch && roll == o.roll;
}

} // namespace Tvl::Gantrel

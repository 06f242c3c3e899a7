#include "math/LocalConstructionGrid.h"

#include "math/Point3D.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::Math {

void LocalConstructionGrid::Block::apply(Point3D &point) const
{
    const double x = point.x;
    const double y = point.y;
    point.x = (x * cosAngle - y * sinAngle) * scaleX + translationX;
    point.y = (x * sinAngle + y * cosAngle) * scaleY + translationY;
    point.z += heightShift;
}

void LocalConstructionGrid::Block::set(
    const Point3D &from, const Point3D &to, double angleDegrees, double sx, double sy)
{
    angle = angleDegrees;
    cosAngle = std::cos(angleDegrees * DegToRad);
    sinAngle = std::sin(angleDegrees * DegToRad);
    scaleX = sx;
    scaleY = sy;
    // Translate so that the reference point lands on its counterpart, scaling
    // after the rotation as apply does.
    translationX = to.x - sx * (from.x * cosAngle - from.y * sinAngle);
    translationY = to.y - sy * (from.x * sinAngle + from.y * cosAngle);
    heightShift = to.z - from.z;
}

LocalConstructionGrid::LocalConstructionGrid(
    const Point3D &source1, const Point3D &target1, const Point3D &source2, const Point3D &target2)
{
    setFromPointPairs(source1, target1, source2, target2);
}

LocalConstructionGrid::LocalConstructionGrid(const Point3D &sourceReference,
    const Point3D &targetReference, double sourceBearing, double targetBearing, double scaleX,
    double scaleY)
{
    setParameters(sourceReference, targetReference, sourceBearing, targetBearing, scaleX, scaleY);
}

void LocalConstructionGrid::setParameters(const Point3D &sourceReference,
    const Point3D &targetReference, double sourceBearing, double targetBearing, double scaleX,
    double scaleY)
{
    // Turning by a - b carries a source bearing a onto the target bearing b.
    m_forward.set(sourceReference, targetReference, sourceBearing - targetBearing, scaleX, scaleY);
    m_inverse.set(targetReference, sourceReference, targetBearing - sourceBearing, 1.0 / scaleX,
        1.0 / scaleY);
    m_defined = true;
}

void LocalConstructionGrid::setFromPointPairs(
    const Point3D &source1, const Point3D &target1, const Point3D &source2, const Point3D &target2)
{
    const double sourceDistance = source1.distanceTo(source2);
    if (sourceDistance == 0.0)
        return;
    const double scale = target1.distanceTo(target2) / sourceDistance;
    setParameters(
        source1, target1, source1.bearingTo(source2), target1.bearingTo(target2), scale, scale);
}

void LocalConstructionGrid::reset()
{
    *this = LocalConstructionGrid();
}

std::unique_ptr<IGeoTransform> LocalConstructionGrid::clone() const
{
    return std::make_unique<LocalConstructionGrid>(*this);
}

double LocalConstructionGrid::gridConvergence(const Point3D *, bool)
{
    return m_forward.angle;
}

void LocalConstructionGrid::scaleFactors(double &scaleX, double &scaleY, const Point3D *)
{
    scaleX = m_forward.scaleX;
    scaleY = m_forward.scaleY;
}

double LocalConstructionGrid::scaleFactor(const Point3D *)
{
    return std::sqrt(m_forward.scaleX * m_forward.scaleX + m_forward.scaleY * m_forward.scaleY);
}

double LocalConstructionGrid::linearUnits() const
{
    return 1.0;
}

bool LocalConstructionGrid::transform(Point3D &point)
{
    m_forward.apply(point);
    return true;
}

bool LocalConstructionGrid::inverseTransform(Point3D &point)
{
    m_inverse.apply(point);
    return true;
}

} // namespace Tvl::Math

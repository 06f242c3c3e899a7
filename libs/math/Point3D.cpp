#include "math/Point3D.h"

#include "math/Bearings.h"

namespace Tvl::Math {

namespace {
// Queued signals look the type up by its full name.
[[maybe_unused]] const int point3DMetaTypeId = qRegisterMetaType<Point3D>("Tvl::Math::Point3D");
} // namespace

Point3D Point3D::operator+(const Point3D &other) const
{
    return Point3D(x + other.x, y + other.y, z + other.z);
}

Point3D Point3D::operator-(const Point3D &other) const
{
    return Point3D(x - other.x, y - other.y, z - other.z);
}

Point3D Point3D::operator/(double d) const
{
    return Point3D(x / d, y / d, z / d);
}

double Point3D::distanceTo(const Point3D &other, double radius) const
{
    return arcDistance2D(x, y, other.x, other.y, radius);
}

double Point3D::bearingTo(const Point3D &other) const
{
    return vectorBearingDeg(other.x - x, other.y - y);
}

Point3D Point3D::polarPoint(const Point3D &point, double distance, double bearing)
{
    Point3D moved = point;
    polarOffset(point.x, point.y, distance, bearing, moved.x, moved.y);
    return moved;
}

Point3D Point3D::polarPoint3D(
    const Point3D &point, double distance, double bearing, double elevation)
{
    Point3D moved;
    polarOffset3D(
        point.x, point.y, point.z, distance, bearing, elevation, moved.x, moved.y, moved.z);
    return moved;
}

} // namespace Tvl::Math

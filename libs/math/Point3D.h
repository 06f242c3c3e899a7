#pragma once

#include <QMetaType>

namespace Tvl::Math {

// A grid point or difference vector: x easting, y northing, z height.
struct Point3D
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Point3D() = default;
    Point3D(double px, double py, double pz = 0.0)
        : x(px)
        , y(py)
        , z(pz)
    { }

    Point3D operator+(const Point3D &other) const;
    Point3D operator-(const Point3D &other) const;
    Point3D operator/(double d) const;

    // Horizontal distance; a non-zero signed radius measures along the arc.
    double distanceTo(const Point3D &other, double radius = 0.0) const;
    // Grid bearing in degrees, 0 for the same x, y.
    double bearingTo(const Point3D &other) const;

    static Point3D polarPoint(const Point3D &point, double distance, double bearing);
    static Point3D polarPoint3D(
        const Point3D &point, double distance, double bearing, double elevation);
};

} // namespace Tvl::Math

Q_DECLARE_METATYPE(Tvl::Math::Point3D)

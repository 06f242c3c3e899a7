#pragma once

#include <memory>

namespace Tvl::Math {

struct Point3D;

// Conversion between the survey's geographic system (x longitude, y latitude
// in degrees, z height) and its working grid, with the grid's convergence,
// scale and units. Shared as IGeoTransform_Ptr; clone gives a separate copy.
class IGeoTransform
{
public:
    virtual ~IGeoTransform();

    virtual std::unique_ptr<IGeoTransform> clone() const = 0;
    // Degrees from true north to grid north, clockwise; 0 when unknown.
    virtual double gridConvergence(const Point3D *point, bool pointIsProjected) = 0;
    // 1.0 and 1.0 when unknown.
    virtual void scaleFactors(double &scaleX, double &scaleY, const Point3D *point) = 0;
    virtual double scaleFactor(const Point3D *point) = 0;
    // Metres per grid unit.
    virtual double linearUnits() const = 0;
    virtual bool transform(Point3D &point) = 0;
    virtual bool inverseTransform(Point3D &point) = 0;
    // Metres on the ellipsoid; 0 where a transform has no ellipsoid.
    virtual double geodeticDistance(
        const Point3D &first, const Point3D &second, bool pointsAreProjected);

protected:
    IGeoTransform() = default;
    IGeoTransform(const IGeoTransform &) = default;
    IGeoTransform &operator=(const IGeoTransform &) = default;
};

using IGeoTransform_Ptr = std::shared_ptr<IGeoTransform>;

} // namespace Tvl::Math

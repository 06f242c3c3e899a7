#pragma once

#include "math/IGeoTransform.h"

namespace Tvl::Math {

// The pass-through transform used when no projection is configured. Scale
// factor and convergence are the site's, as far as they are known; clones
// carry them.
class GeoTransformDummy : public IGeoTransform
{
public:
    explicit GeoTransformDummy(
        double heightOffset = 0.0, double scaleFactor = 1.0, double gridConvergence = 0.0);

    std::unique_ptr<IGeoTransform> clone() const override;
    void setScaleAndConvergence(double scaleFactor, double gridConvergence);
    double gridConvergence(const Point3D *point, bool pointIsProjected) override;
    void scaleFactors(double &scaleX, double &scaleY, const Point3D *point) override;
    double scaleFactor(const Point3D *point) override;
    double linearUnits() const override;
    // Adds the height offset to z.
    bool transform(Point3D &point) override;
    // Removes the height offset again.
    bool inverseTransform(Point3D &point) override;

private:
    double m_heightOffset;
    double m_scaleFactor;
    double m_gridConvergence;
};

} // namespace Tvl::Math

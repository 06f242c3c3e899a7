#pragma once

#include "math/IGeoTransform.h"

namespace Tvl::Math {

// Two-dimensional similarity transform between a projected system (source)
// and a local construction grid (target), with a height shift. transform and
// inverseTransform ignore isDefined; holders apply a grid only when defined.
class LocalConstructionGrid : public IGeoTransform
{
public:
    LocalConstructionGrid() = default;
    LocalConstructionGrid(const Point3D &source1, const Point3D &target1, const Point3D &source2,
        const Point3D &target2);
    LocalConstructionGrid(const Point3D &sourceReference, const Point3D &targetReference,
        double sourceBearing, double targetBearing, double scaleX, double scaleY);

    // Bearings in degrees. The reference point lands exactly on its target;
    // with unequal scales and a rotation the inverse is only approximate.
    void setParameters(const Point3D &sourceReference, const Point3D &targetReference,
        double sourceBearing, double targetBearing, double scaleX, double scaleY);
    // Leaves the grid as it was when the two source points coincide.
    void setFromPointPairs(const Point3D &source1, const Point3D &target1, const Point3D &source2,
        const Point3D &target2);
    void reset();
    bool isDefined() const { return m_defined; }

    std::unique_ptr<IGeoTransform> clone() const override;
    // The forward rotation in degrees.
    double gridConvergence(const Point3D *point, bool pointIsProjected) override;
    void scaleFactors(double &scaleX, double &scaleY, const Point3D *point) override;
    // Length of the (x scale, y scale) vector, so an identity grid gives sqrt(2).
    double scaleFactor(const Point3D *point) override;
    double linearUnits() const override;
    bool transform(Point3D &point) override;
    bool inverseTransform(Point3D &point) override;

private:
    // Rotate, then scale each axis, then translate.
    struct Block
    {
        double translationX = 0.0;
        double translationY = 0.0;
        double heightShift = 0.0;
        double angle = 0.0;
        double cosAngle = 0.0;
        double sinAngle = 0.0;
        double scaleX = 1.0;
        double scaleY = 1.0;

        void apply(Point3D &point) const;
        void set(const Point3D &from, const Point3D &to, double angleDegrees, double sx, double sy);
    };

    Block m_forward;
    Block m_inverse;
    bool m_defined = false;
};

} // namespace Tvl::Math

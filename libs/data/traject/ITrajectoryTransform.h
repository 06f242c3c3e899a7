#pragma once

namespace Tvl::Math {
struct Point3D;
struct Rect2D;
} // namespace Tvl::Math

namespace Tvl::Traject {

// A datum or epoch transformation of geographic trajectories, supplied by the trajectory
// editor. Callers never delete through this interface.
class ITrajectoryTransform
{
public:
    virtual bool acceptTimeSpan(double startTime, double endTime, int option) = 0;
    virtual bool acceptArea(const Math::Rect2D &area) = 0;
    // Longitude, latitude and height in place; false leaves the point as it was.
    virtual bool transformPoint(Math::Point3D &point) = 0;

protected:
    ITrajectoryTransform() = default;
    ITrajectoryTransform(const ITrajectoryTransform &) = default;
    ITrajectoryTransform &operator=(const ITrajectoryTransform &) = default;
    ~ITrajectoryTransform() = default;
};

} // namespace Tvl::Traject

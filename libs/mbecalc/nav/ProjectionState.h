#pragma once

#include "math/Point3D.h"

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::MbeCalc {

// The grid convergence and scale factors of the area the vehicle is in. They
// are worked out again only after the vehicle has moved more than 1000 m
// from where they were last taken, or the kind of position changed.
class ProjectionState
{
public:
    static constexpr double RefreshDistanceSquared = 1000000.0;

    // A position as delivered: grid coordinates, or longitude (x) and
    // latitude (y) in degrees.
    void offer(const Math::Point3D &position, bool isGrid);
    // Degrees; 0 without a transform.
    double convergence(Math::IGeoTransform *transform);
    // 1 and 1 without a transform.
    void scaleFactors(Math::IGeoTransform *transform, double &scaleX, double &scaleY);

    bool isDirty() const { return m_dirty; }
    const Math::Point3D &position() const { return m_position; }
    bool isGrid() const { return m_isGrid; }

    // Flat approximation for latitude and longitude: 111120 m per degree,
    // longitude shortened by the cosine of the mean latitude.
    static double approxDistanceSquared(double lat0, double lon0, double lat1, double lon1);

private:
    void refresh(Math::IGeoTransform *transform);

    Math::Point3D m_position;
    bool m_isGrid = true;
    // Until a first position arrives the neutral values stand.
    bool m_hasPosition = false;
    bool m_dirty = false;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_convergence = 0.0;
};

} // namespace Tvl::MbeCalc

#pragma once

#include "math/Point3D.h"

#include <cstddef>
#include <vector>

namespace Tvl::Math {

// Height statistics of a few points (typically the soundings of one grid cell) and the
// least-squares plane z = centre z + slope x·(x - centre x) + slope y·(y - centre y) through
// them, with its slope angle and the grid bearing in which it rises.
class SlopeCalculator
{
public:
    enum Flag
    {
        HeightStatistics = 1,
        PlaneFit = 2,
        PlaneFitAndResiduals = 4
    };

    SlopeCalculator() = default;
    SlopeCalculator(const Point3D *points, size_t count);
    explicit SlopeCalculator(const std::vector<Point3D> &points);
    virtual ~SlopeCalculator();

    void setPoints(const Point3D *points, size_t count);
    void setPoints(const std::vector<Point3D> &points);
    const std::vector<Point3D> &points() const { return m_points; }

    // The plane valid flag when a plane was asked for, otherwise whether there are points.
    bool compute(int flags);
    void clearResults();

    // Slope angle (degrees, 0 for level) and rising direction (grid bearing 0 up to 360) of a
    // plane's gradient.
    static void slopeAngles(double slopeX, double slopeY, double &angle, double &direction);

    bool isPlaneValid() const { return m_planeValid; }
    double centreX() const { return m_centreX; }
    double centreY() const { return m_centreY; }
    double centreZ() const { return m_centreZ; }
    double meanHeight() const { return m_meanHeight; }
    double maximumHeight() const { return m_maximumHeight; }
    double heightDeviation() const { return m_heightDeviation; }
    double residualDeviation() const { return m_residualDeviation; }
    double slopeX() const { return m_slopeX; }
    double slopeY() const { return m_slopeY; }
    double slopeAngle() const { return m_slopeAngle; }
    double slopeDirection() const { return m_slopeDirection; }

private:
    void computeHeightStatistics();
    bool fitPlane();
    void computeResidualDeviation();

    bool m_planeValid = false;
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    double m_centreZ = 0.0;
    double m_meanHeight = 0.0;
    double m_maximumHeight = 0.0;
    double m_heightDeviation = 0.0;
    double m_residualDeviation = 0.0;
    double m_slopeX = 0.0;
    double m_slopeY = 0.0;
    double m_slopeAngle = 0.0;
    double m_slopeDirection = 0.0;
    std::vector<Point3D> m_points;
    std::vector<double> m_work;
};

} // namespace Tvl::Math

#include "math/SlopeCalculator.h"

#include "math/Bearings.h"
#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>

namespace Tvl::Math {

SlopeCalculator::SlopeCalculator(const Point3D *points, size_t count)
{
    setPoints(points, count);
}

SlopeCalculator::SlopeCalculator(const std::vector<Point3D> &points)
{
    setPoints(points);
}

SlopeCalculator::~SlopeCalculator() = default;

void SlopeCalculator::setPoints(const Point3D *points, size_t count)
{
    if (points == nullptr)
        count = 0;
    m_points.assign(points, points + count);
}

void SlopeCalculator::setPoints(const std::vector<Point3D> &points)
{
    m_points = points;
}

void SlopeCalculator::clearResults()
{
    m_planeValid = false;
    m_centreX = 0.0;
    m_centreY = 0.0;
    m_centreZ = 0.0;
    m_meanHeight = 0.0;
    m_maximumHeight = 0.0;
    m_heightDeviation = 0.0;
    m_residualDeviation = 0.0;
    m_slopeX = 0.0;
    m_slopeY = 0.0;
    m_slopeAngle = 0.0;
    m_slopeDirection = 0.0;
}

bool SlopeCalculator::compute(int flags)
{
    clearResults();
    if (flags & HeightStatistics)
        computeHeightStatistics();
    if (!(flags & (PlaneFit | PlaneFitAndResiduals)))
        return !m_points.empty();
    if (fitPlane() && (flags & PlaneFitAndResiduals))
        computeResidualDeviation();
    return m_planeValid;
}

void SlopeCalculator::computeHeightStatistics()
{
    m_work.clear();
    for (const Point3D &point : m_points)
        m_work.push_back(point.z);
    meanAndStdDev(m_meanHeight, m_heightDeviation, m_work);
    m_maximumHeight = m_work.empty() ? 0.0 : *std::max_element(m_work.begin(), m_work.end());
}

bool SlopeCalculator::fitPlane()
{
    if (m_points.size() < 3)
        return false;
    double sumX = 0.0;
    double sumY = 0.0;
    double sumZ = 0.0;
    for (const Point3D &point : m_points) {
        sumX += point.x;
        sumY += point.y;
        sumZ += point.z;
    }
    const double n = static_cast<double>(m_points.size());
    const double cx = sumX / n;
    const double cy = sumY / n;
    const double cz = sumZ / n;

    double sxx = 0.0;
    double sxy = 0.0;
    double syy = 0.0;
    double sxz = 0.0;
    double syz = 0.0;
    for (const Point3D &point : m_points) {
        const double dx = point.x - cx;
        const double dy = point.y - cy;
        const double dz = point.z - cz;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
        sxz += dx * dz;
        syz += dy * dz;
    }
    const double det = sxx * syy - sxy * sxy;
    // All points on one line in x, y.
    if (det == 0.0)
        return false;

    m_centreX = cx;
    m_centreY = cy;
    m_centreZ = cz;
    m_slopeX = (syy * sxz - sxy * syz) / det;
    m_slopeY = (sxx * syz - sxy * sxz) / det;
    m_planeValid = true;
    slopeAngles(m_slopeX, m_slopeY, m_slopeAngle, m_slopeDirection);
    return true;
}

void SlopeCalculator::computeResidualDeviation()
{
    m_work.clear();
    for (const Point3D &point : m_points) {
        const double plane
            = m_centreZ + m_slopeX * (point.x - m_centreX) + m_slopeY * (point.y - m_centreY);
        m_work.push_back(point.z - plane);
    }
    double mean = 0.0;
    meanAndStdDev(mean, m_residualDeviation, m_work);
}

void SlopeCalculator::slopeAngles(double slopeX, double slopeY, double &angle, double &direction)
{
    angle = std::atan(std::sqrt(slopeX * slopeX + slopeY * slopeY)) * RadToDeg;
    if (slopeY == 0.0) {
        direction = slopeX > 0.0 ? 90.0 : slopeX < 0.0 ? 270.0 : 0.0;
        return;
    }
    direction = std::atan(slopeX / slopeY) * RadToDeg;
    if (slopeY < 0.0)
        direction += 180.0;
    else if (slopeX < 0.0)
        direction += 360.0;
    // A tiny westward gradient would round onto 360; + 0.0 turns -0 into 0.
    direction = direction >= 360.0 ? nextDown(360.0) : direction + 0.0;
}

} // namespace Tvl::Math

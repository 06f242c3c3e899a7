#include "mbecalc/nav/ProjectionState.h"

#include "math/IGeoTransform.h"
#include "math/ScalarMath.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr double MetresPerDegree = 111120.0;

} // namespace

double ProjectionState::approxDistanceSquared(double lat0, double lon0, double lat1, double lon1)
{
    const double north = std::fabs(lat1 - lat0) * MetresPerDegree;
    const double east
        = std::fabs(lon1 - lon0) * MetresPerDegree * std::cos((lat0 + lat1) * 0.5 * Math::DegToRad);
    return north * north + east * east;
}

void ProjectionState::offer(const Math::Point3D &position, bool isGrid)
{
    if (!m_hasPosition) {
        m_hasPosition = true;
        m_dirty = true;
    } else if (!m_dirty) {
        if (isGrid != m_isGrid) {
            m_dirty = true;
        } else {
            const double d2 = isGrid
                ? Math::sqr(position.x - m_position.x) + Math::sqr(position.y - m_position.y)
                : approxDistanceSquared(m_position.y, m_position.x, position.y, position.x);
            m_dirty = d2 > RefreshDistanceSquared;
        }
    }
    if (m_dirty) {
        m_position = position;
        m_isGrid = isGrid;
    }
}

void ProjectionState::refresh(Math::IGeoTransform *transform)
{
    if (!m_dirty || transform == nullptr)
        return;
    m_convergence = transform->gridConvergence(&m_position, m_isGrid);
    // The scale factors are asked at a grid position.
    Math::Point3D grid = m_position;
    if (m_isGrid || transform->transform(grid)) {
        transform->scaleFactors(m_scaleX, m_scaleY, &grid);
    } else {
        m_scaleX = 1.0;
        m_scaleY = 1.0;
    }
    m_dirty = false;
}

double ProjectionState::convergence(Math::IGeoTransform *transform)
{
    if (transform == nullptr)
        return 0.0;
    refresh(transform);
    return m_convergence;
}

void ProjectionState::scaleFactors(Math::IGeoTransform *transform, double &scaleX, double &scaleY)
{
    if (transform == nullptr) {
        scaleX = 1.0;
        scaleY = 1.0;
        return;
    }
    refresh(transform);
    scaleX = m_scaleX;
    scaleY = m_scaleY;
}

} // namespace Tvl::MbeCalc

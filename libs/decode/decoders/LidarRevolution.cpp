/*
 * Gathers points into revolutions, closing one when the firing azimuth falls, the size limit is
 * reached or the caller asks.
 */
#include "decode/decoders/LidarRevolution.h"

#include <utility>

namespace Tvl::Decode {

void LidarRevolution::addFiring(const LidarPoint &point, double firingAzimuth)
{
    // A step from 359.8 to 0.2 closes before the new point is added; equal azimuths stay together.
    if (!m_current.empty() && firingAzimuth < m_lastFiring)
        close();
    add(point);
    m_lastFiring = firingAzimuth;
}

void LidarRevolution::add(const LidarPoint &point)
{
    if (m_current.size() >= maximumPoints)
        close();
    m_current.push_back(point);
}

void LidarRevolution::close()
{
    if (m_current.empty())
        return;
    const std::size_t size = m_current.size();
    m_closed.push_back(std::move(m_current));
    // A moved-from vector has unspecified contents, hence the explicit reset.
    m_current = {};
    m_current.reserve(size);
}

std::vector<std::vector<LidarPoint>> LidarRevolution::takeClosed()
{
    std::vector<std::vector<LidarPoint>> closed = std::move(m_closed);
    m_closed = {};
    return closed;
}

} // namespace Tvl::Decode

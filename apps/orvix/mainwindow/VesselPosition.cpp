#include "mainwindow/VesselPosition.h"

#include "data/results/LineOffsetResult.h"

namespace {

bool hasRealGridPosition(const Tvl::Data::LineOffsetResult &result)
{
    return result.offsetId != 0
        && (result.offsetEasting != 0.0 || result.offsetNorthing != 0.0
            || result.offsetHeight != 0.0);
}

} // namespace

bool VesselPosition::update(const Tvl::Data::LineOffsetResult &result)
{
    if (!hasRealGridPosition(result))
        return false;
    m_x = result.offsetEasting;
    m_y = result.offsetNorthing;
    m_z = result.offsetHeight;
    m_time = result.time;
    return true;
}

bool VesselPosition::get(double &x, double &y, double &z, double &time) const
{
    if (m_time == 0.0)
        return false;
    x = m_x;
    y = m_y;
    z = m_z;
    time = m_time;
    return true;
}

bool VesselPosition::hasRealGeographicPosition(const Tvl::Data::LineOffsetResult &result)
{
    // The record carries latitude, longitude and height after the grid position.
    return hasRealGridPosition(result)
        && (result.offsetValue1 != 0.0 || result.offsetValue2 != 0.0);
}

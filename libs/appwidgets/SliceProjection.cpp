#include "appwidgets/SliceProjection.h"

#include "data/results/PingBeam.h"

#include <cmath>

namespace Tvl::AppWidgets {

SliceProjection::SliceProjection(const Tvl::Util::InspectionArea &area)
    : m_centreX(area.sliceCentreX())
    , m_centreY(area.sliceCentreY())
    , m_angle(area.sliceHeading())
{
    const double radians = m_angle * M_PI / 180.0;
    m_sin = std::sin(radians);
    m_cos = std::cos(radians);
}

double SliceProjection::profileX(double x, double y) const
{
    return (x - m_centreX) * m_cos - (y - m_centreY) * m_sin;
}

double SliceProjection::profileX(const Tvl::Data::PingBeam &footprint) const
{
    return profileX(footprint.easting, footprint.northing);
}

} // namespace Tvl::AppWidgets

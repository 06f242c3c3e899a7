#pragma once

#include "util/InspectionArea.h"

namespace Tvl::Data {
struct PingBeam;
}

namespace Tvl::AppWidgets {

// Plan positions as seen in the slice view: the signed distance from the
// slice centre across the slice, positive to the right of its heading.
class SliceProjection
{
public:
    SliceProjection() = default;
    explicit SliceProjection(const Tvl::Util::InspectionArea &area);

    double profileX(double x, double y) const;
    double profileX(const Tvl::Data::PingBeam &footprint) const;
    double angle() const { return m_angle; }
    double centreX() const { return m_centreX; }
    double centreY() const { return m_centreY; }

private:
    double m_centreX = 0.0;
    double m_centreY = 0.0;
    double m_angle = 0.0;
    double m_sin = 0.0;
    double m_cos = 1.0;
};

} // namespace Tvl::AppWidgets

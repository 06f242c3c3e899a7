#pragma once

#include "filter/FilterGroup.h"
#include "filter/filters/FilterRejectAll.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"

#include <utility>

// The group "Reject Everything": one filter rejecting every sounding within 50 m of the origin.
inline Tvl::Filter::FilterGroup rejectEverythingGroup()
{
    Tvl::Math::PolyLine3D everywhere;
    for (const auto &[x, y] :
        { std::pair { -50.0, -50.0 }, { 50.0, -50.0 }, { 50.0, 50.0 }, { -50.0, 50.0 } })
        everywhere.addPoint(Tvl::Math::Point3D(x, y));
    Tvl::Filter::FilterRejectAll reject;
    reject.area.setPolygon(everywhere, true);
    Tvl::Filter::FilterGroup group(QStringLiteral("Reject Everything"), QStringLiteral("t"));
    group.addFilter(&reject);
    return group;
}

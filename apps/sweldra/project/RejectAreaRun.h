#pragma once

#include "filter/FilterGroup.h"
#include "math/PolyLine3D.h"

#include <cstdint>

namespace Tvl::Math {
class OrientedBox2D;
}
namespace Tvl::Sp {
class Index;
}

// What one "Reject Points" run rejects as a manual edit: the soundings inside an area, or
// outside it, then only up to a distance beyond it or else within the chosen point file's
// footprint; and the outline the run keeps to.
class RejectAreaRun
{
public:
    struct Choice
    {
        bool inside = true;
        Tvl::Math::PolyLine3D area;
        // Above 0: an outside reject reaches only this far beyond the area.
        double outsideLimit = 0.0;
        // One point file; -1: all of them.
        int32_t fileId = -1;
        bool wholePings = false;
    };

    // footprint: of the chosen point file; bounds an outside reject without a distance. Null
    // or a null box: none.
    RejectAreaRun(const Choice &choice, const Tvl::Math::OrientedBox2D *footprint);

    // One reject filter.
    const Tvl::Filter::FilterGroup &group() const { return m_group; }
    // The area for an inside reject, the outer limit for an outside one; null: the outside
    // reject is unbounded and runs over the whole project.
    const Tvl::Math::PolyLine3D *outline() const;
    // Empty for an inside reject and an unbounded outside one.
    const Tvl::Math::PolyLine3D &outerLimit() const { return m_limit; }

    // The footprint of the point file in the index; null without that file.
    static const Tvl::Math::OrientedBox2D *footprintOf(const Tvl::Sp::Index &index, int32_t fileId);

private:
    bool m_inside;
    Tvl::Math::PolyLine3D m_area;
    Tvl::Math::PolyLine3D m_limit;
    Tvl::Filter::FilterGroup m_group;
};

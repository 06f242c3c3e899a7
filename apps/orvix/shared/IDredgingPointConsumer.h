#pragma once

#include "math/Point3D.h"
#include "math/PolyLine3D.h"

namespace Tvl::Dredge {

// Takes the tool updates of a dredging replay, typically to bring a grid up to date.
class IDredgingPointConsumer
{
public:
    static constexpr int ModeDigging = 2;
    static constexpr int ModeDumping = 3;
    static constexpr int ModeBackfill = 4;

    virtual ~IDredgingPointConsumer();
    virtual void addDredgePoints(int settingsId, double time, const Math::PolyLine3D &points,
        const Math::Point3D &referencePosition, int mode)
        = 0;
    virtual double gridCellSize() = 0;
};

} // namespace Tvl::Dredge

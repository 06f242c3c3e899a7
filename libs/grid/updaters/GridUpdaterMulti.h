#pragma once

#include "data/results/PingBeam.h"
#include "grid/PartitionAccess.h"
#include "grid/tools/ToolBase.h"

#include <cstddef>

namespace Tvl::Grid {

class Partition;

// Adds computed soundings to the main layer and their intensity and horizontal and vertical
// uncertainty to three further layers. Any index outside the layer list (-1 for none) leaves
// that layer alone; rejected soundings reach the main layer only.
class GridUpdaterMulti : public ToolBase
{
public:
    GridUpdaterMulti(Grid &grid, int32_t mainLayer, int32_t intensityLayer,
        int32_t horizontalUncertaintyLayer, int32_t verticalUncertaintyLayer);

    void addSounding(const Data::PingBeam &sounding);
    // addSounding for each in turn, with the same cells; faster for soundings in no order.
    void addSoundings(const Data::PingBeam *soundings, size_t count);

private:
    struct Extra
    {
        PartitionAccess access;
        Partition *hint = nullptr;
    };

    void addExtra(Extra &extra, const Data::PingBeam &sounding, float value);

    bool m_mainValid = false;
    Partition *m_mainHint = nullptr;
    Extra m_intensity;
    Extra m_horizontal;
    Extra m_vertical;
    Data::PingBeam m_scratch;
};

} // namespace Tvl::Grid

#pragma once

#include "grid/tools/ExecToolBase.h"

#include <cstdint>

namespace Tvl::Grid {

// Re-grids one layer into another: every cell holding accepted soundings becomes one sounding
// at its cell centre in the target layer, merged there. The tool's own grid and layer are the
// target, which is cleared first.
class ToolLayerCopyToReference : public ExecToolBase
{
public:
    // Within one grid, into the reference layer (1).
    ToolLayerCopyToReference(Grid &grid, int32_t sourceLayer, int32_t attribute);
    ToolLayerCopyToReference(Grid &target, int32_t targetLayer, const Grid &source,
        int32_t sourceLayer, int32_t attribute);

    // False only when the progress asked to cancel.
    bool execute(Util::IProgress *progress) override;

private:
    int32_t m_attribute;
    const Grid &m_source;
    int32_t m_sourceLayer;
    int32_t m_targetLayer;
};

} // namespace Tvl::Grid

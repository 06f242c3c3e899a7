#pragma once

#include "grid/tools/ExecToolBase.h"
#include "math/Rect2D.h"

namespace Tvl::Grid {

// The rectangle of the centres of the cells holding data in the layer an attribute reads
// (reference 9: layer 1, intensity 12: layer 3, others layer 0); attribute 7 counts cells with
// rejected soundings.
class ToolExtendsFinder : public ExecToolBase
{
public:
    ToolExtendsFinder(Grid &grid, int32_t attribute);

    // True when a cell was found; a single cell's extent is its square. A cancel keeps what was
    // found so far.
    bool execute(Util::IProgress *progress) override;

    const Math::Rect2D &extent() const { return m_extent; }
    int32_t attribute() const { return m_attribute; }

    static int32_t layerOfAttribute(int32_t attribute);

private:
    int32_t m_attribute = 0;
    Math::Rect2D m_extent;
};

} // namespace Tvl::Grid

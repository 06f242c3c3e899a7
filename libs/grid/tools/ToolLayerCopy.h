#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Grid {

class Grid;

// Copies layers of one grid into another, pair by pair, re-gridding each through the cell
// centres, and optionally empties each source layer after its copy.
class ToolLayerCopy
{
public:
    using LayerPair = std::pair<int32_t, int32_t>;

    // Each index that both grids have gives the pair (i, i); an empty set all such pairs.
    ToolLayerCopy(Grid &target, Grid &source, bool clearSource, const std::set<int32_t> &layers);
    // (source, target) pairs whose indices exist in their grids; an empty set as above.
    ToolLayerCopy(Grid &target, Grid &source, bool clearSource, const std::set<LayerPair> &pairs);
    virtual ~ToolLayerCopy();

    // Without a progress nothing is copied and the result is false.
    bool execute(Util::IProgress *progress);

    const std::set<LayerPair> &pairs() const { return m_pairs; }

private:
    void addAllPairs();

    bool m_clearSource;
    Grid &m_target;
    Grid &m_source;
    std::set<LayerPair> m_pairs;
};

} // namespace Tvl::Grid

/*
 * Turns a choice of layers into a set of (source, target) index pairs and runs one
 * ToolLayerCopyToReference per pair, carrying over the cell mean. The constructors drop pairs with
 * an index out of range, so execute does not check again. Both grids are held by reference and
 * must outlive the tool.
 */
#include "grid/tools/ToolLayerCopy.h"

#include "grid/Grid.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolLayerCopyToReference.h"
#include "util/ProgressStepRelay.h"

#include <algorithm>

namespace Tvl::Grid {

ToolLayerCopy::ToolLayerCopy(
    Grid &target, Grid &source, bool clearSource, const std::set<int32_t> &layers)
    : m_clearSource(clearSource)
    , m_target(target)
    , m_source(source)
{
    for (int32_t i : layers) {
        if (i >= 0 && i < source.layerCount() && i < target.layerCount())
            m_pairs.emplace(i, i);
    }
    // Tests the set as given, not m_pairs: a set of only invalid indices, such as {-1}, copies
    // nothing instead of everything.
    if (layers.empty())
        addAllPairs();
}

ToolLayerCopy::ToolLayerCopy(
    Grid &target, Grid &source, bool clearSource, const std::set<LayerPair> &pairs)
    : m_clearSource(clearSource)
    , m_target(target)
    , m_source(source)
{
    for (const LayerPair &pair : pairs) {
        if (pair.first >= 0 && pair.first < source.layerCount() && pair.second >= 0
            && pair.second < target.layerCount())
            m_pairs.insert(pair);
    }
    if (pairs.empty())
        addAllPairs();
}

ToolLayerCopy::~ToolLayerCopy() = default;

void ToolLayerCopy::addAllPairs()
{
    const int32_t count = std::min(m_source.layerCount(), m_target.layerCount());
    for (int32_t i = 0; i < count; ++i)
        m_pairs.emplace(i, i);
}

bool ToolLayerCopy::execute(Util::IProgress *progress)
{
    if (!progress)
        return false;
    const bool cancelled = progress->setProgress(0);
    const int steps = static_cast<int>(m_pairs.size());
    Util::ProgressStepRelay relay(progress, std::max(steps, 1));
    for (const LayerPair &pair : m_pairs) {
        ToolLayerCopyToReference copy(m_target, pair.second, m_source, pair.first, AttributeMean);
        copy.execute(&relay);
        if (m_clearSource)
            m_source.clearLayer(pair.first);
        // Caps the step at nSteps - 1: with 3 pairs it goes no higher than 2, even after the last
        // copy.
        relay.nStep = std::min(relay.nStep + 1, relay.nSteps - 1);
        if (progress->isCancelled())
            break;
    }
    return !cancelled;
}

} // namespace Tvl::Grid

/*
 * Spreads each sounding over up to four layers: its height to the main one, its intensity and two
 * uncertainties to the extra ones as if they were heights. Every layer keeps its own partition
 * hint between calls. The batch call fills the main layer in one go where that gives the same
 * cells, and otherwise falls back to single soundings.
 */
#include "grid/updaters/GridUpdaterMulti.h"

#include "grid/Grid.h"

namespace Tvl::Grid {

GridUpdaterMulti::GridUpdaterMulti(Grid &grid, int32_t mainLayer, int32_t intensityLayer,
    int32_t horizontalUncertaintyLayer, int32_t verticalUncertaintyLayer)
    : ToolBase(grid, mainLayer)
    , m_mainValid(mainLayer >= 0 && mainLayer < grid.layerCount())
{
    m_intensity.access = grid.layerAccess(intensityLayer);
    m_horizontal.access = grid.layerAccess(horizontalUncertaintyLayer);
    m_vertical.access = grid.layerAccess(verticalUncertaintyLayer);
}

void GridUpdaterMulti::addSounding(const Data::PingBeam &sounding)
{
    if (m_mainValid)
        m_mainHint = m_access.layer->addValue(sounding, m_mainHint);
    // The main layer has taken the sounding by now; a set lowest bit keeps it out of the extra
    // layers.
    if (sounding.flags & 0x01)
        return;
    addExtra(m_intensity, sounding, sounding.intensity);
    addExtra(m_horizontal, sounding, sounding.thu);
    addExtra(m_vertical, sounding, sounding.tvu);
}

void GridUpdaterMulti::addSoundings(const Data::PingBeam *soundings, size_t count)
{
    // The main layer first, then the others: the same order within every layer, so the same
    // cells, unless an extra layer is the main one.
    const bool apart = m_intensity.access.layer != m_access.layer
        && m_horizontal.access.layer != m_access.layer && m_vertical.access.layer != m_access.layer;
    // Without a main layer the extras still need filling. With a shared layer the order counts:
    // for soundings A and B it must receive A's height, A's extra value, B's height, B's extra
    // value.
    if (!m_mainValid || !apart) {
        for (size_t i = 0; i < count; ++i)
            addSounding(soundings[i]);
        return;
    }
    m_mainHint = m_access.layer->addValues(soundings, count, m_mainHint);
    // Saves the second pass over the soundings when there is no extra layer to fill.
    if (!m_intensity.access.isValid() && !m_horizontal.access.isValid()
        && !m_vertical.access.isValid())
        return;
    for (size_t i = 0; i < count; ++i) {
        const Data::PingBeam &sounding = soundings[i];
        if (sounding.flags & 0x01)
            continue;
        addExtra(m_intensity, sounding, sounding.intensity);
        addExtra(m_horizontal, sounding, sounding.thu);
        addExtra(m_vertical, sounding, sounding.tvu);
    }
}

// The hint lives in the Extra because a partition belongs to one layer and would not serve
// another.
void GridUpdaterMulti::addExtra(Extra &extra, const Data::PingBeam &sounding, float value)
{
    if (!extra.access.isValid())
        return;
    m_scratch.easting = sounding.easting;
    m_scratch.northing = sounding.northing;
    m_scratch.height = value;
    m_scratch.time = sounding.time;
    extra.hint = extra.access.layer->addValue(m_scratch, extra.hint);
}

} // namespace Tvl::Grid

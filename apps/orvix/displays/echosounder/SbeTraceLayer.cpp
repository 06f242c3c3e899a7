/*
 * Files rendered tiles by level and thins level 0 to the time span, counted back from the newest
 * tile of the batch being added.
 */
#include "displays/echosounder/SbeTraceLayer.h"

#include <algorithm>
#include <cmath>

SbeTraceLayer::SbeTraceLayer(QObject *parent)
    : Tvl::ViewLayers::TileLayer(&m_set, parent)
{
}

SbeTraceLayer::~SbeTraceLayer() = default;

void SbeTraceLayer::addTiles(const std::vector<Tvl::Util::Tile_Ptr> &tiles, double timeSpan)
{
    if (tiles.empty())
        return;
    double newest = 0.0;
    for (const Tvl::Util::Tile_Ptr &tile : tiles) {
        if (tile && tile->level >= 0 && tile->level < int(m_set.levels.size()))
            m_set.levels[size_t(tile->level)].putTile(tile);
        if (tile)
            newest = std::max(newest, tile->value);
    }
    Tvl::Util::TileCollection &level0 = m_set.levels.front();
    std::vector<Tvl::Util::Tile_Ptr> kept;
    for (const auto &entry : level0.tiles()) {
        if (std::abs(entry.second->value - newest) <= timeSpan)
            kept.push_back(entry.second);
    }
    // The survivors were collected first because clear() empties the collection that loop walks.
    // With a newest value of 100 and a span of 30, a tile at 75 stays and one at 65 goes.
    level0.clear();
    for (const Tvl::Util::Tile_Ptr &tile : kept)
        level0.putTile(tile);
    m_level = -1;
}

void SbeTraceLayer::clear()
{
    m_set.clearTiles();
    Tvl::ViewLayers::TileLayer::clear();
}

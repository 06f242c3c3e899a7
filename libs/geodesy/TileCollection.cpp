#include "geodesy/TileCollection.h"

namespace Tvl {
namespace Util {

void TileCollection::putTile(const Tile_Ptr &tile)
{
    if (tile)
        m_tiles[Key { tile->x, tile->y }] = tile;
}

void TileCollection::removeTilesIn(const Math::Rect2D &area)
{
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (it->second->viewPort.area().boundingRect().intersects(area))
            it = m_tiles.erase(it);
        else
            ++it;
    }
}

Tile_Ptr TileCollection::tile(int x, int y) const
{
    const auto found = m_tiles.find(Key { x, y });
    return found == m_tiles.end() ? Tile_Ptr() : found->second;
}

} // namespace Util
} // namespace Tvl

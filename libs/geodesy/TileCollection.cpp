#include "geodesy/TileCollection.h"

namespace Tvl {
namespace Util {

void TileCollection::putTile(const Tile_Ptr &tile)
{
    if (tile)
        m_tiles[Key { tile->x, tile->y }] = tile;
}

Tile_Ptr TileCollection::tile(int x, int y) const
{
    const auto found = m_tiles.find(Key { x, y });
    return found == m_tiles.end() ? Tile_Ptr() : found->second;
}

} // namespace Util
} // namespace Tvl

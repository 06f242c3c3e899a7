#pragma once

#include "geodesy/Tile.h"
#include "math/CRSDef.h"
#include "math/Rect2D.h"

#include <map>

namespace Tvl {
namespace Util {

// The tiles of one resolution level by (column, row), ordered by row first.
class TileCollection
{
public:
    struct Key
    {
        int x = 0;
        int y = 0;

        bool operator<(const Key &other) const { return y != other.y ? y < other.y : x < other.x; }
    };
    using TileMap = std::map<Key, Tile_Ptr>;

    // Stored under the tile's (x, y); a tile already there is replaced. Null is ignored.
    void putTile(const Tile_Ptr &tile);
    // Drops every tile whose ground's bounding box overlaps the area (touching is no overlap).
    void removeTilesIn(const Math::Rect2D &area);
    // Null when no tile is stored there.
    Tile_Ptr tile(int x, int y) const;
    const TileMap &tiles() const { return m_tiles; }
    int count() const { return static_cast<int>(m_tiles.size()); }
    bool isEmpty() const { return m_tiles.empty(); }
    void clear() { m_tiles.clear(); }

    int index = 0;
    Math::CRSDef crs;

private:
    TileMap m_tiles;
};

} // namespace Util
} // namespace Tvl

/*
 * Picks the tiles of one level that overlap the view and paints each through the transform from
 * its own view port to the current one. updateViewPort selects only when needed, and paint works
 * from m_shownTiles alone, so changes to the level set show up only after a new selection.
 */
#include "viewlayers/TileLayer.h"

#include <QPainter>

#include <algorithm>

namespace Tvl::ViewLayers {

TileLayer::TileLayer(Util::TileLevelSet *levels, QObject *parent)
    : View::TvlPlotLayer(parent)
    , m_levels(levels)
{ }

TileLayer::~TileLayer() = default;

bool TileLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    const Math::Rect2D oldArea = m_viewPort.area().boundingRect();
    const Math::Rect2D newArea = viewPort.area().boundingRect();
    const int level = m_levels ? m_levels->levelFor(viewPort) : 0;
    if (!(oldArea == newArea) || level != m_level)
        selectTiles(level, newArea);
    m_level = level;
    // Stored even when the selection stands, since paint maps the tiles into this view port.
    m_viewPort = viewPort;
    return true;
}

void TileLayer::selectTiles(int level, const Math::Rect2D &viewArea)
{
    m_shownTiles.clear();
    // A level outside the set leaves the selection empty.
    if (!m_levels || level < 0 || level >= static_cast<int>(m_levels->levels.size()))
        return;
    for (const auto &entry : m_levels->levels[level].tiles()) {
        if (entry.second->viewPort.area().boundingRect().intersects(viewArea))
            m_shownTiles.push_back(entry.second);
    }
    // Tiles with a higher drawOrder are painted later and cover the others. The sort is not
    // stable, so tiles of equal order may come in any sequence.
    std::sort(m_shownTiles.begin(), m_shownTiles.end(),
        [](const Util::Tile_Ptr &a, const Util::Tile_Ptr &b) { return a->drawOrder < b->drawOrder; });
}

void TileLayer::paint(QPainter *painter)
{
    if (!painter || m_shownTiles.empty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (const Util::Tile_Ptr &tile : m_shownTiles) {
        // A tile without pixels has no screen to map from.
        if (tile->image.isNull())
            continue;
        // Only tiles below full opacity set it; an opaque tile keeps what the one before set.
        if (tile->opacity != 1.0)
            painter->setOpacity(tile->opacity);
        // Works on a copy given the image's pixel size, so the transform starts from image pixels
        // and the shared tile stays unchanged.
        Util::ViewPortInfo imageView = tile->viewPort;
        imageView.setScreenSize(tile->image.size(), false);
        painter->setWorldTransform(imageView.transformTo(m_viewPort), false);
        painter->drawImage(0, 0, tile->image);
    }
    painter->restore();
}

Math::Rect2D TileLayer::boundingRect() const
{
    return Math::Rect2D();
}

void TileLayer::refresh()
{
    m_viewPort = Util::ViewPortInfo();
}

void TileLayer::clear()
{
    // Only the selection is emptied; the level set keeps its tiles, and a later selection can show
    // them again.
    m_shownTiles.clear();
}

} // namespace Tvl::ViewLayers

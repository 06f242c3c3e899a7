#pragma once

#include "geodesy/TileLevelSet.h"
#include "view/TvlPlotLayer.h"

#include <vector>

namespace Tvl::ViewLayers {

// Base of the layers that show ready-made images laid on the ground. The derived layer fills
// the levels of its tile-level set; this layer picks the level that suits the view's scale,
// the tiles of it that the view overlaps, and paints them.
class TileLayer : public View::TvlPlotLayer
{
    Q_OBJECT

public:
    // The level set stays the derived layer's.
    explicit TileLayer(Util::TileLevelSet *levels, QObject *parent = nullptr);
    ~TileLayer() override;

    // Selects anew only when the view's bounding area or the level changed.
    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    void paint(QPainter *painter) override;
    Math::Rect2D boundingRect() const override;
    // Forgets the view port, so the next updateViewPort selects again.
    void refresh() override;
    void clear() override;

    const std::vector<Util::Tile_Ptr> &shownTiles() const { return m_shownTiles; }
    int selectedLevel() const { return m_level; }

protected:
    Util::TileLevelSet *m_levels = nullptr;
    std::vector<Util::Tile_Ptr> m_shownTiles;
    // -1 forces a new selection at the next updateViewPort.
    int m_level = -1;

private:
    void selectTiles(int level, const Math::Rect2D &viewArea);
};

} // namespace Tvl::ViewLayers

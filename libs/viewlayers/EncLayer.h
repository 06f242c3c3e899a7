#pragma once

#include "geodesy/TileLevelSet.h"
#include "math/IGeoTransform.h"
#include "viewlayers/TileLayer.h"
#include "viewlayers/enc/EncDisplaySettings.h"

#include <memory>
#include <vector>

namespace Tvl::Enc {
class RenderManager;
}

namespace Tvl::ViewLayers {

// The catalogue's S-57 chart cells as a map background: tiles rendered in the background,
// one per cell in view, at the view's scale and in its coordinate system.
class EncLayer : public TileLayer
{
    Q_OBJECT

public:
    explicit EncLayer(QObject *parent = nullptr);
    ~EncLayer() override;

    void setCrs(const Math::CRSDef &crs) override;
    // Asks for tiles only when the view's area or screen size changed.
    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    // Blocking, for printing and export: waits (1 ms sleeps) until every listed cell delivered
    // or the reporter cancels.
    bool render(const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress) override;
    void paint(QPainter *painter) override;
    Math::Rect2D boundingRect() const override;
    void refresh() override;
    void clear() override;
    int32_t paintPass() const override { return 1; }
    void mousePressEvent(QMouseEvent *event) override;
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    // Ground metres per metre of screen along the view's centre line; 0 without a transform.
    double displayScale(const Util::ViewPortInfo &viewPort) const;

    const Enc::EncDisplaySettings &displaySettings() const { return m_displaySettings; }
    const std::shared_ptr<Enc::RenderManager> &renderManager() const { return m_renderManager; }
    const Util::TileLevelSet &tileLevels() const { return m_tileLevels; }
    // Stores delivered tiles and announces the region they cover.
    void takeTiles(const std::vector<Util::Tile_Ptr> &tiles);

private:
    void ensureRenderManager();
    void ensureGeoTransform();
    void putTiles(const std::vector<Util::Tile_Ptr> &tiles, Math::Rect2D &dirty);

    Util::TileLevelSet m_tileLevels;
    std::shared_ptr<Enc::RenderManager> m_renderManager;
    Math::IGeoTransform_Ptr m_geoTransform;
    Enc::EncDisplaySettings m_displaySettings;
};

} // namespace Tvl::ViewLayers

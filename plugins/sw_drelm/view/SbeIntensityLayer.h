#pragma once

#include "sSbeViewProperties.h"

#include "geodesy/TileLevelSet.h"
#include "viewlayers/TileLayer.h"

#include <memory>

namespace Tvl::Drelm {

class SbeChannelMap;
struct TileDef;

// The echo traces of the line's channels as tiled intensity images in the plot, rendered on
// the global thread pool at every refresh.
class SbeIntensityLayer : public ViewLayers::TileLayer
{
    Q_OBJECT

public:
    static constexpr int initialImageHeight = 1600;

    explicit SbeIntensityLayer(QObject *parent = nullptr);
    ~SbeIntensityLayer() override;

    // The store is not owned.
    void setStore(const SbeChannelMap *store) { m_store = store; }
    void setViewProperties(const sSbeViewProperties &properties) { m_viewProperties = properties; }
    void setIntensityRange(double low, double high);

    // Rebuilds first while no tile is held.
    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    void refresh() override;
    void clear() override;
    // Drawn under the soundings.
    int32_t paintPass() const override { return 1; }
    void rebuildTiles();

    const Util::TileLevelSet &tiles() const { return m_tiles; }
    double intensityLow() const { return m_intensityLow; }
    double intensityHigh() const { return m_intensityHigh; }

private:
    struct Job
    {
        Util::Tile_Ptr tile;
        std::shared_ptr<TileDef> def;
    };
    void renderJob(Job &job) const;

    Util::TileLevelSet m_tiles;
    const SbeChannelMap *m_store = nullptr;
    sSbeViewProperties m_viewProperties;
    double m_intensityLow = 0.0;
    double m_intensityHigh = 5.0;
};

} // namespace Tvl::Drelm

#pragma once

#include "geodesy/Tile.h"
#include "geodesy/TileLevelSet.h"
#include "viewlayers/TileLayer.h"

#include <vector>

// The echogram under the echosounder display's curves: files the tiles the worker rendered
// and forgets those that left the time span.
class SbeTraceLayer : public Tvl::ViewLayers::TileLayer
{
    Q_OBJECT

public:
    explicit SbeTraceLayer(QObject *parent = nullptr);
    ~SbeTraceLayer() override;

    // A tile replaces the one of the same number and system.
    void addTiles(const std::vector<Tvl::Util::Tile_Ptr> &tiles, double timeSpan);

    Tvl::Math::Rect2D boundingRect() const override { return {}; }
    void clear() override;
    int32_t paintPass() const override { return 1; }

    const Tvl::Util::TileLevelSet &levels() const { return m_set; }

private:
    Tvl::Util::TileLevelSet m_set;
};

#pragma once

#include "viewlayers/ContourLayerSettings.h"
#include "viewlayers/QCustomPlotLayer.h"

namespace Tvl::ViewLayers {

// The layer of the kind "Contours". It holds no contour source yet: it exists, saves and
// restores the common layer settings and draws nothing; on an axis plot it shows the grids
// of its off-screen plot.
class ContourLayer : public QCustomPlotLayer
{
    Q_OBJECT

public:
    explicit ContourLayer(QObject *parent = nullptr);
    ~ContourLayer() override;

    void applySettings(const QVariantMap &settings) override;
    // Always empty.
    QVariantMap settings() const override { return {}; }

    bool isOnPlot() const { return m_bOnPlot; }

protected:
    void prepareViewPort(Util::ViewPortInfo &viewPort) override { Q_UNUSED(viewPort) }
    void paintOverlay(QPainter *painter) override { Q_UNUSED(painter) }

private:
    bool m_bOnPlot = false;
    ContourLayerSettings m_contourSettings;
};

} // namespace Tvl::ViewLayers

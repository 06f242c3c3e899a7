#pragma once

#include "view/TvlPlotLayer.h"

#include <qcustomplot.h>

#include <QPicture>

#include <memory>

namespace Tvl::ViewLayers {

// Base of the layers that draw vector content with the plotting library. A hidden plot,
// without axes or margins, is sized to the view's world rectangle for each view port and
// recorded into a picture; paint replays the picture through the transform into the view,
// so turned views and other resolutions show it in place.
class QCustomPlotLayer : public View::TvlPlotLayer
{
    Q_OBJECT

public:
    explicit QCustomPlotLayer(QObject *parent = nullptr);
    ~QCustomPlotLayer() override;

    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    void paint(QPainter *painter) override;
    Math::Rect2D boundingRect() const override { return {}; }
    void refresh() override;
    void clear() override { }
    int32_t paintPass() const override { return 1; }
    void applySettings(const QVariantMap &settings) override = 0;
    QVariantMap settings() const override = 0;

    void setGridVisible(bool visible);
    void setGridPen(const QPen &pen);

    // The last recording; empty before the first usable view port.
    const QPicture &picture() const { return *m_picture; }
    const QCustomPlot &plot() const { return m_plot; }

protected:
    // Hooks for derived layers, empty here.
    virtual void rebuildContent() { }
    virtual void prepareViewPort(Util::ViewPortInfo &viewPort) { Q_UNUSED(viewPort) }
    virtual void viewPortUpdated(Util::ViewPortInfo &viewPort) { Q_UNUSED(viewPort) }
    // Screen coordinates, after the recording was drawn.
    virtual void paintOverlay(QPainter *painter) { Q_UNUSED(painter) }

    QCustomPlot m_plot;
    std::unique_ptr<QPicture> m_picture;
};

} // namespace Tvl::ViewLayers

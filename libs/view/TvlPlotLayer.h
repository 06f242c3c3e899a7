#pragma once

#include "math/CRSDef.h"
#include "math/Rect2D.h"
#include "util/ViewPortInfo.h"
#include "view/LayerSettings.h"

#include <QObject>
#include <QPointF>
#include <QVariantMap>

#include <cstdint>

class QMouseEvent;
class QPainter;
class QPoint;

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::View {

class ILayerDataProviderBase;

// A map layer that a plot widget owns, feeds with its view port, asks to
// paint and offers mouse clicks to.
class TvlPlotLayer : public QObject
{
    Q_OBJECT

public:
    explicit TvlPlotLayer(QObject *parent = nullptr);
    ~TvlPlotLayer() override;

    virtual void setDataProvider(ILayerDataProviderBase *provider);
    virtual void setCrs(const Math::CRSDef &crs);
    virtual bool customFlag() const { return false; }
    virtual void applyLayerSettings(const LayerSettings &settings);
    // The kind of layer whose settings this one takes through applyLayerSettings; 0 for none.
    virtual int32_t followedLayerKind() const { return 0; }
    // Takes the view port of the next paint; answers whether anything was recomputed.
    virtual bool updateViewPort(const Util::ViewPortInfo &viewPort) = 0;
    virtual bool render(
        const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress);
    virtual void paint(QPainter *painter) = 0;
    // The null rectangle when the layer has no extent.
    virtual Math::Rect2D boundingRect() const = 0;
    virtual void refresh() = 0;
    virtual void clear() = 0;
    // 1 before the widget's own content, 0 after it, anything else never.
    virtual int32_t paintPass() const = 0;
    virtual void mousePressEvent(QMouseEvent *event);
    virtual void mouseReleaseEvent(QMouseEvent *event);
    virtual void mouseDoubleClickEvent(QMouseEvent *event);
    virtual void applySettings(const QVariantMap &settings);
    virtual QVariantMap settings() const { return {}; }

    // A visible layer's copy carries its current settings() as properties.
    LayerSettings getLayerSettings() const;
    void setLayerSettings(const LayerSettings &settings) { m_layerSettings = settings; }
    // Hands the layer a new description: its properties when visible, an
    // empty map when hidden; announced by HasNewSettings. False when the
    // layer already matches it.
    bool updateLayerSettings(const LayerSettings &settings);
    const LayerSettings &layerSettings() const { return m_layerSettings; }
    bool isVisible() const { return m_layerSettings.Visible; }
    void setVisible(bool visible) { m_layerSettings.Visible = visible; }
    bool zoomExtent() const { return m_zoomExtent; }
    void setZoomExtent(bool zoomExtent) { m_zoomExtent = zoomExtent; }
    const Math::CRSDef &crs() const { return m_crs; }
    const Util::ViewPortInfo &viewPort() const { return m_viewPort; }

    // World point of a pixel of the hosting widget; (0, 0) without one.
    QPointF pixelToCoord(const QPoint &pixel) const;
    void applyWorldTransform(QPainter *painter) const;

signals:
    void HasUpdate(Tvl::Math::Rect2D region);
    void HasUpdate();
    void HasNewSettings(Tvl::View::LayerSettings settings);

protected:
    Util::ViewPortInfo m_viewPort;
    bool m_zoomExtent = false;
    LayerSettings m_layerSettings;
    Math::CRSDef m_crs;
};

} // namespace Tvl::View

Q_DECLARE_METATYPE(Tvl::View::LayerSettings)

#pragma once

#include "math/OrientedBox2D.h"
#include "math/Point3D.h"
#include "math/Rect2D.h"
#include "util/ViewPortInfo.h"
#include "view/overlays/PlotOverlay.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QVector>
#include <QWidget>

namespace Tvl::View {

class TvlPlotLayer;

// A plan view of layers and overlays through a view port of any heading,
// keeping a true map scale; pans, turns, zooms and centres with the mouse.
class TvlPlotNew : public QWidget
{
    Q_OBJECT

public:
    explicit TvlPlotNew(QWidget *parent = nullptr);
    ~TvlPlotNew() override;

    void addLayer(TvlPlotLayer *layer);
    // Gives a layer back to the caller: it leaves the list, the widget's
    // ownership and its update signal. Answers false for a foreign layer.
    bool takeLayer(TvlPlotLayer *layer);
    // The list becomes the given order. Layers of the view left out are
    // deleted; layers not yet in the view are adopted as by addLayer.
    void setLayerOrder(const QVector<TvlPlotLayer *> &order);
    const QVector<TvlPlotLayer *> &layers() const { return m_layers; }
    virtual void clearAll();
    virtual void refresh();
    void replot(bool immediate = false);

    void setView(const Math::Point3D &centre, double width, double height, double heading);
    bool setArea(const Math::OrientedBox2D &area);
    void showArea(const Math::OrientedBox2D &area);
    void setViewRotation(double degrees);
    void setRotation(double degrees, bool redraw);
    double rotation() const { return m_viewPort.rotation(); }
    void setCenter(const Math::Point3D &centre);
    void setScale(double denominator);
    void setScale(double denominator, const Math::Point3D &centre);
    void zoomAll(bool x, bool y, double percent);
    void zoomToRect(const Math::Rect2D &rect);

    QPointF pixelToCoord(const QPointF &pixel) const;
    QPointF coordToPixel(const QPointF &world) const;
    Math::Point3D screenToWorld(const Math::Point3D &pixel) const;
    Math::Point3D worldToScreen(const Math::Point3D &world) const;
    const Math::OrientedBox2D &area() const { return m_viewPort.area(); }
    QSize screenSize() const { return m_viewPort.screenSize(); }
    const Util::ViewPortInfo &viewPort() const { return m_viewPort; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    PlotOverlay &overlays() { return m_overlays; }
    void setBackground(const QColor &colour) { m_background = colour; }

    void grabImage(QImage &image);
    // Saves what the widget shows; with worldFile a ".tfw" beside the image.
    bool exportImage(const QString &fileName, const QString &format, bool worldFile);

signals:
    void beforeReplot();

public slots:
    void OnLayerUpdate(Tvl::Math::Rect2D region);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    // Offers presses, releases and double clicks to the visible layers until
    // one accepts; answers whether the event is accepted.
    bool dispatchToLayers(QMouseEvent *event);

private:
    void adopt(TvlPlotLayer *layer);
    bool normalizeArea();
    void updateScale();
    void paintLayers(int pass);
    Math::Point3D worldAt(const QPointF &pixel) const;

    double m_minimumHeight = 0.001;
    double m_pixelsPerMeter;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    QColor m_background = Qt::gray;
    Util::ViewPortInfo m_viewPort;
    PlotOverlay m_overlays;
    QVector<TvlPlotLayer *> m_layers;
    Math::Point3D m_grabPoint;
    bool m_dragging = false;
    bool m_turning = false;
};

} // namespace Tvl::View

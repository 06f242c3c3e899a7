#pragma once

#include "math/Rect2D.h"
#include "util/ViewPortInfo.h"

#include <qcustomplot.h>

#include <QColor>
#include <QList>

namespace Tvl::View {

class TvlPlotAddIn;
class TvlPlotLayer;

// The axis-based, north-up plot of all programs: draws layers below and above its own
// content, hosts add-ins, keeps both axes at one scale when asked, knows the screen's map
// scale and exports itself with a world file.
class TvlPlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit TvlPlot(QWidget *parent = nullptr);
    ~TvlPlot() override;

    virtual void clearAll();
    virtual void refresh();

    // The plot becomes the parent of both.
    void addLayer(TvlPlotLayer *layer);
    void addAddIn(TvlPlotAddIn *addIn);
    void setAddInsActive(bool active);
    const QList<TvlPlotLayer *> &layers() const { return m_layers; }
    // A new order of layers already added; layers left out are no longer painted and stay
    // children of the plot until their owner deletes them.
    void setLayerOrder(const QList<TvlPlotLayer *> &layers) { m_layers = layers; }
    const QList<TvlPlotAddIn *> &addIns() const { return m_addIns; }

    void zoomAllWithMargin(double percent);
    void zoomAxes(bool x, bool y, double percent);
    void zoomToRect(const Math::Rect2D &rect);
    void zoomToPlottable(QCPAbstractPlottable *plottable, double fraction);
    void centerOnPlottable(QCPAbstractPlottable *plottable);
    bool hasVisiblePlottable() const;
    bool dataInView();
    Math::Rect2D visibleRect() const;
    QSize axisRectSize() const;
    void pixelToCoord(const QPoint &pixel, double &x, double &y) const;
    QPointF pixelToCoord(const QPointF &pixel) const;
    QPoint coordToPixel(double x, double y) const;
    void setAxisColor(const QColor &color);
    void setAxisColors(const QColor &labelColor, const QColor &lineColor);
    bool exportImage(const QString &fileName, const QString &format, bool worldFile);
    void grabImage(QImage &image);

    // Widens (mode 2) or narrows (mode 1) one range so both show the same units per pixel.
    bool equalizeAspect(QCPRange &xRange, QCPRange &yRange, int mode) const;
    void updateScale();

    bool equalAspect() const { return m_equalAspect; }
    void setEqualAspect(bool on) { m_equalAspect = on; }
    double pixelsPerMeter() const { return m_pixelsPerMeter; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double pixelsPerUnitX() const { return m_pixelsPerUnitX; }
    double pixelsPerUnitY() const { return m_pixelsPerUnitY; }
    const QColor &backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    const Util::ViewPortInfo &viewPort() const { return m_viewPort; }

public slots:
    void OnLayerUpdate(Tvl::Math::Rect2D region);
    void OnBeforeReplot();
    void OnAfterLayout();
    void OnAxisXChanged(const QCPRange &range);
    void OnAxisYChanged(const QCPRange &range);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    // Add-ins, then layers; unaccepted presses, double clicks and moves reach the library.
    bool dispatchMouse(QMouseEvent *event);
    void syncViewPort();
    void paintLayers(QPainter &painter, int pass);

    bool m_equalAspect = true;
    double m_pixelsPerMeter = 0.0;
    double m_scaleX = 0.0;
    double m_scaleY = 0.0;
    double m_pixelsPerUnitX = 0.0;
    double m_pixelsPerUnitY = 0.0;
    QColor m_backgroundColor = Qt::gray;
    double m_defaultZoomFactorH = 0.85;
    bool m_firstResize = true;
    QList<TvlPlotLayer *> m_layers;
    QList<TvlPlotAddIn *> m_addIns;
    Util::ViewPortInfo m_viewPort;
};

} // namespace Tvl::View

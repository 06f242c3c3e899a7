/*
 * Extends the plotting library's widget with layers and add-ins that share its axes, and keeps the
 * scale of both axes equal when asked to. Before a replot the ranges are evened out and a view
 * port built from them is passed to the visible layers, which later paint below or above the
 * library's picture. Mouse events are offered to the active add-ins first, then to the visible
 * layers, and to the library's own handlers last. The zoom methods set the axis ranges and replot,
 * and range changes update the stored map scale through the axis signals.
 */
#include "view/TvlPlot.h"

#include "util/WorldFile.h"
#include "view/PlotRemoval.h"
#include "view/TvlPlotAddIn.h"
#include "view/TvlPlotLayer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace Tvl::View {

namespace {

constexpr double kMetresPerInch = 0.0254;

// Zero when there is no screen, which makes updateScale set its scales to zero. At 96 dpi the
// result is about 3780.
double firstScreenPixelsPerMeter()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / kMetresPerInch : 0.0;
}

// Keeps the centre: 0..10 with a size of 20 becomes -5..15.
void setRangeAround(QCPRange &range, double size)
{
    const double centre = range.center();
    range = QCPRange(centre - size / 2.0, centre + size / 2.0);
}

QPen withColor(QPen pen, const QColor &color)
{
    pen.setColor(color);
    return pen;
}

} // namespace

TvlPlot::TvlPlot(QWidget *parent)
    : QCustomPlot(parent)
    , m_pixelsPerMeter(firstScreenPixelsPerMeter())
{
    updateScale();
    xAxis2->setVisible(true);
    xAxis2->setTicks(true);
    xAxis2->setTickLabels(false);
    yAxis2->setVisible(true);
    yAxis2->setTicks(true);
    yAxis2->setTickLabels(false);
    // The upper and right axes show ticks only, so they must follow the ranges of the main axes to
    // match them.
    connect(xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), xAxis2,
        qOverload<const QCPRange &>(&QCPAxis::setRange));
    connect(yAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), yAxis2,
        qOverload<const QCPRange &>(&QCPAxis::setRange));
    connect(xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
        &TvlPlot::OnAxisXChanged);
    connect(yAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
        &TvlPlot::OnAxisYChanged);
    connect(this, &QCustomPlot::beforeReplot, this, &TvlPlot::OnBeforeReplot);
    // The layout of a replot may change the axis rect (tick labels of new ranges): the layers
    // get the view port of the frame actually drawn.
    connect(this, &QCustomPlot::afterLayout, this, &TvlPlot::OnAfterLayout);
    m_equalAspect = true;
    // Remembered because wheelEvent sets the horizontal factor to 0 for a time and needs the first
    // value back.
    if (axisRect())
        m_defaultZoomFactorH = axisRect()->rangeZoomFactor(Qt::Horizontal);
    // Without a background of its own the library's picture lets through what paintEvent has drawn
    // beneath it.
    setBackground(Qt::NoBrush);
    setAxisColors(Qt::black, Qt::black);
    syncViewPort();
}

TvlPlot::~TvlPlot() = default;

// The plot becomes the layer's parent and so its owner. The order of adding is the order of
// painting and of being offered mouse events.
void TvlPlot::addLayer(TvlPlotLayer *layer)
{
    if (!layer)
        return;
    layer->setParent(this);
    m_layers.append(layer);
    connect(layer, qOverload<Math::Rect2D>(&TvlPlotLayer::HasUpdate), this,
        &TvlPlot::OnLayerUpdate);
}

void TvlPlot::addAddIn(TvlPlotAddIn *addIn)
{
    if (!addIn)
        return;
    // Add-ins are owned by the plot like the layers, and those added first see mouse events first.
    addIn->setPlot(this);
    addIn->setParent(this);
    m_addIns.append(addIn);
}

// Layers and add-ins are emptied but stay registered with the plot. Hidden layers are cleared
// without a refresh.
void TvlPlot::clearAll()
{
    removeAllPlottables(*this);
    removeAllItems(*this);
    for (TvlPlotAddIn *addIn : m_addIns)
        addIn->clear();
    for (TvlPlotLayer *layer : m_layers) {
        layer->clear();
        if (layer->isVisible())
            layer->refresh();
    }
}

void TvlPlot::refresh()
{
    for (TvlPlotAddIn *addIn : m_addIns)
        addIn->refresh();
    for (TvlPlotLayer *layer : m_layers)
        if (layer->isVisible())
            layer->refresh();
    // Comes last so that the frame shows what the add-ins and layers have just refreshed.
    replot(QCustomPlot::rpRefreshHint);
}

void TvlPlot::setAddInsActive(bool active)
{
    for (TvlPlotAddIn *addIn : m_addIns)
        addIn->setActive(active);
}

// The scale is plot units per metre of screen: 1000 units across 500 pixels at 4000 pixels per
// metre give 1000 / 0.125 = 8000, and 0.5 pixels per unit. Zero stands for a scale that cannot be
// computed, as with an empty range or axis rect.
void TvlPlot::updateScale()
{
    const QSize size = axisRectSize();
    const double wx = std::fabs(xAxis->range().size());
    const double wy = std::fabs(yAxis->range().size());
    if (wx != 0.0 && size.width() > 0 && m_pixelsPerMeter > 0.0) {
        m_scaleX = wx / (size.width() / m_pixelsPerMeter);
        m_pixelsPerUnitX = size.width() / wx;
    } else {
        m_scaleX = m_pixelsPerUnitX = 0.0;
    }
    if (wy != 0.0 && size.height() > 0 && m_pixelsPerMeter > 0.0) {
        m_scaleY = wy / (size.height() / m_pixelsPerMeter);
        m_pixelsPerUnitY = size.height() / wy;
    } else {
        m_scaleY = m_pixelsPerUnitY = 0.0;
    }
}

void TvlPlot::OnAxisXChanged(const QCPRange &) { updateScale(); }
void TvlPlot::OnAxisYChanged(const QCPRange &) { updateScale(); }

// Evens out the units per pixel by changing one range around its centre; true means that a range
// was changed. Mode 2 enlarges the finer axis, so nothing drops out of view, while other modes
// shrink the coarser one. For 400 x 200 pixels showing 800 x 100 units the values are 2 and 0.5:
// mode 2 makes y 400 units high, another mode makes x 200 wide.
bool TvlPlot::equalizeAspect(QCPRange &xRange, QCPRange &yRange, int mode) const
{
    const QSize size = axisRectSize();
    if (size.width() < 1 || size.height() < 1)
        return false;
    const double ux = xRange.size() / size.width();
    const double uy = yRange.size() / size.height();
    // Treats tiny rounding differences as equal, so the ranges are not set again on each replot.
    if (std::fabs(ux - uy) < 1e-10)
        return false;
    const bool resizeY = mode == 2 ? ux > uy : ux < uy;
    if (resizeY)
        setRangeAround(yRange, size.height() * ux);
    else
        setRangeAround(xRange, size.width() * uy);
    return true;
}

void TvlPlot::syncViewPort()
{
    m_viewPort.setAreaAndSize(visibleRect(), axisRectSize());
}

void TvlPlot::OnBeforeReplot()
{
    if (m_equalAspect) {
        QCPRange x = xAxis->range();
        QCPRange y = yAxis->range();
        if (equalizeAspect(x, y, 2)) {
            xAxis->setRange(x);
            yAxis->setRange(y);
        }
    }
    // Must follow the aspect correction, otherwise the layers would get ranges that are not the
    // ones drawn.
    syncViewPort();
    for (TvlPlotLayer *layer : m_layers)
        if (layer->isVisible())
            layer->updateViewPort(m_viewPort);
}

void TvlPlot::OnAfterLayout()
{
    // Most frames keep the size of the axis rect, and the view port from before the layout still
    // holds.
    if (m_viewPort.screenSize() == axisRectSize())
        return;
    OnBeforeReplot();
}

void TvlPlot::paintLayers(QPainter &painter, int pass)
{
    for (TvlPlotLayer *layer : m_layers)
        if (layer->isVisible() && layer->paintPass() == pass)
            layer->paint(&painter);
}

// Paints from bottom to top: background, add-ins, layers of pass 1, the library's picture, layers
// of pass 0.
void TvlPlot::paintEvent(QPaintEvent *event)
{
    {
        // The scope ends this painter before the next one opens, as a widget can have only one
        // active painter at a time.
        QPainter background(this);
        background.fillRect(rect(), m_backgroundColor);
    }
    for (TvlPlotAddIn *addIn : m_addIns)
        addIn->paint(event);
    const QRect area = axisRect() ? axisRect()->rect() : rect();
    if (!m_layers.isEmpty()) {
        QPainter painter(this);
        // Moves the origin to the upper-left corner of the axis rect, so layers paint in its local
        // pixels and are clipped to it.
        painter.setViewport(area);
        painter.setWindow(0, 0, area.width(), area.height());
        painter.setClipRect(0, 0, area.width(), area.height());
        paintLayers(painter, 1);
    }
    QCustomPlot::paintEvent(event);
    if (!m_layers.isEmpty()) {
        // A second painter, because the library opens its own on this widget in between.
        QPainter painter(this);
        painter.setViewport(area);
        painter.setWindow(0, 0, area.width(), area.height());
        painter.setClipRect(0, 0, area.width(), area.height());
        paintLayers(painter, 0);
    }
}

void TvlPlot::resizeEvent(QResizeEvent *event)
{
    QCustomPlot::resizeEvent(event);
    // There is no earlier view to preserve at the first resize, so only the scale is taken from
    // the new size.
    if (m_firstResize) {
        m_firstResize = false;
        updateScale();
    } else if (m_equalAspect && m_scaleX > 0.0) {
        // A larger window shows more ground at the same map scale.
        const double keptScale = m_scaleX;
        QCPRange x = xAxis->range();
        QCPRange y = yAxis->range();
        const QSize size = axisRectSize();
        // If the axis rect becomes twice as wide, sx falls to half of the kept scale and the x
        // range is doubled. The y range is matched to the same horizontal scale, which keeps the
        // aspect equal.
        if (size.width() > 0 && size.height() > 0 && m_pixelsPerMeter > 0.0) {
            const double sx = x.size() / (size.width() / m_pixelsPerMeter);
            const double sy = y.size() / (size.height() / m_pixelsPerMeter);
            if (sx > 0.0 && sx != keptScale)
                setRangeAround(x, x.size() * (keptScale / sx));
            if (sy > 0.0 && sy != keptScale)
                setRangeAround(y, y.size() * (keptScale / sy));
            xAxis->setRange(x);
            yAxis->setRange(y);
        }
    }
    // Queued, so that a burst of resize events does not replot for each one.
    replot(QCustomPlot::rpQueuedReplot);
}

// A null region counts as a change anywhere. update() only repaints the widget, so the library
// does not rebuild its picture for a change in a layer.
void TvlPlot::OnLayerUpdate(Math::Rect2D region)
{
    if (region.isNull() || region.intersects(visibleRect()))
        update();
}

// Returns whether an add-in or a layer took the event; the library's own use of it does not count.
// The first one to accept ends the search.
bool TvlPlot::dispatchMouse(QMouseEvent *event)
{
    // Qt delivers mouse events already accepted, so the flag is reset to show whether a handler
    // takes this one.
    event->setAccepted(false);
    for (TvlPlotAddIn *addIn : m_addIns) {
        if (event->isAccepted())
            break;
        if (!addIn->isActive())
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            addIn->mousePressEvent(event);
            break;
        case QEvent::MouseButtonRelease:
            addIn->mouseReleaseEvent(event);
            break;
        case QEvent::MouseButtonDblClick:
            addIn->mouseDoubleClickEvent(event);
            break;
        case QEvent::MouseMove:
            addIn->mouseMoveEvent(event);
            break;
        default:
            break;
        }
    }
    // Moves are offered to add-ins but not to layers.
    if (!event->isAccepted() && event->type() != QEvent::MouseMove) {
        for (TvlPlotLayer *layer : m_layers) {
            if (event->isAccepted())
                break;
            if (!layer->isVisible())
                continue;
            if (event->type() == QEvent::MouseButtonPress)
                layer->mousePressEvent(event);
            else if (event->type() == QEvent::MouseButtonRelease)
                layer->mouseReleaseEvent(event);
            else if (event->type() == QEvent::MouseButtonDblClick)
                layer->mouseDoubleClickEvent(event);
        }
    }
    const bool accepted = event->isAccepted();
    // A release is not passed on here, because mouseReleaseEvent hands it to the library in any
    // case.
    if (!accepted) {
        if (event->type() == QEvent::MouseButtonPress)
            QCustomPlot::mousePressEvent(event);
        else if (event->type() == QEvent::MouseButtonDblClick)
            QCustomPlot::mouseDoubleClickEvent(event);
        else if (event->type() == QEvent::MouseMove)
            QCustomPlot::mouseMoveEvent(event);
        // The library's handlers may accept what no add-in or layer took.
        event->setAccepted(false);
    }
    return accepted;
}

void TvlPlot::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // Events cannot be moved; the middle button drags like the left one.
        QMouseEvent left(event->type(), event->localPos(), event->windowPos(), event->screenPos(),
            Qt::LeftButton, Qt::LeftButton, event->modifiers(), event->source());
        dispatchMouse(&left);
        // The handlers saw a copy, so their answer is carried back to the event that Qt checks
        // afterwards.
        event->setAccepted(left.isAccepted());
        return;
    }
    dispatchMouse(event);
}

void TvlPlot::mouseMoveEvent(QMouseEvent *event)
{
    dispatchMouse(event);
}

void TvlPlot::mouseReleaseEvent(QMouseEvent *event)
{
    const bool accepted = dispatchMouse(event);
    // The library gets each release, even one that an add-in took, so that a drag it began on the
    // press comes to an end. Its handler may change the accepted flag, which is therefore set
    // again below.
    QCustomPlot::mouseReleaseEvent(event);
    event->setAccepted(accepted);
}

void TvlPlot::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (dispatchMouse(event))
        return;
    event->accept();
    double x = 0.0;
    double y = 0.0;
    // An unclaimed double click centres the view on that position without zooming: a range of
    // 0..100 clicked at 80 becomes 30..130.
    pixelToCoord(event->pos(), x, y);
    const double w = xAxis->range().size();
    const double h = yAxis->range().size();
    xAxis->setRange(x - w / 2.0, x + w / 2.0);
    yAxis->setRange(y - h / 2.0, y + h / 2.0);
    replot(QCustomPlot::rpRefreshHint);
}

void TvlPlot::wheelEvent(QWheelEvent *event)
{
    if (!m_equalAspect && axisRect()) {
        // With Shift or Ctrl the wheel zooms only vertically. The factor stays in the axis rect,
        // so the other branch has to put the horizontal one back.
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
            axisRect()->setRangeZoomFactor(0.0, axisRect()->rangeZoomFactor(Qt::Vertical));
        else
            axisRect()->setRangeZoomFactor(
                m_defaultZoomFactorH, axisRect()->rangeZoomFactor(Qt::Vertical));
    }
    QCustomPlot::wheelEvent(event);
}

void TvlPlot::zoomAllWithMargin(double percent)
{
    zoomAxes(true, true, percent);
}

// Fits the chosen axes to the visible plottables and then widens that to include the visible
// layers which take part in zooming. With nothing to fit, the view stays as it is and no replot
// follows.
void TvlPlot::zoomAxes(bool x, bool y, double percent)
{
    if (!x && !y)
        return;
    bool fitted = false;
    if (hasVisiblePlottable()) {
        // rescaleAxes changes both axes, so the one not asked for is put back from these copies.
        const QCPRange oldX = xAxis->range();
        const QCPRange oldY = yAxis->range();
        rescaleAxes(true);
        if (!x)
            xAxis->setRange(oldX);
        if (!y)
            yAxis->setRange(oldY);
        // The margin is added on each side: 10 percent of 0..200 gives -20..220. It applies to the
        // plottables' range only; layer extents are taken without one.
        if (percent != 0.0) {
            if (x) {
                const double m = xAxis->range().size() * percent / 100.0;
                xAxis->setRange(xAxis->range().lower - m, xAxis->range().upper + m);
            }
            if (y) {
                const double m = yAxis->range().size() * percent / 100.0;
                yAxis->setRange(yAxis->range().lower - m, yAxis->range().upper + m);
            }
        }
        fitted = true;
    }
    if (!m_layers.isEmpty()) {
        Math::Rect2D extent;
        bool any = false;
        for (TvlPlotLayer *layer : m_layers) {
            if (!layer->isVisible() || !layer->zoomExtent())
                continue;
            const Math::Rect2D r = layer->boundingRect();
            if (r.isNull())
                continue;
            // The first extent is taken over as it is, since merging with the default rectangle
            // could pull in coordinates that belong to no layer. Top is the larger y, hence max
            // for top and min for bottom.
            if (!any)
                extent = r;
            else
                extent.set(std::min(extent.left, r.left), std::max(extent.top, r.top),
                    std::max(extent.right, r.right), std::min(extent.bottom, r.bottom));
            any = true;
        }
        if (any) {
            if (fitted) {
                // The ranges fitted above, margin included, are merged in so that the layers do
                // not push plottables out of view.
                extent.extendTo(xAxis->range().lower, yAxis->range().lower);
                extent.extendTo(xAxis->range().upper, yAxis->range().upper);
            }
            if (x)
                xAxis->setRange(extent.left, extent.right);
            if (y)
                yAxis->setRange(extent.bottom, extent.top);
        } else if (!fitted) {
            return;
        }
    } else if (!fitted) {
        return;
    }
    // Mode 2 only enlarges, so all that was fitted stays visible. This can also widen an axis that
    // the caller did not select.
    if (m_equalAspect) {
        QCPRange rx = xAxis->range();
        QCPRange ry = yAxis->range();
        if (equalizeAspect(rx, ry, 2)) {
            xAxis->setRange(rx);
            yAxis->setRange(ry);
        }
    }
    replot(QCustomPlot::rpRefreshHint);
}

// The rectangle stays wholly visible; with equal aspect more is shown along one axis. A null
// rectangle leaves the view alone.
void TvlPlot::zoomToRect(const Math::Rect2D &rect)
{
    if (rect.isNull())
        return;
    QCPRange rx(rect.left, rect.right);
    QCPRange ry(rect.bottom, rect.top);
    if (m_equalAspect)
        equalizeAspect(rx, ry, 2);
    xAxis->setRange(rx);
    yAxis->setRange(ry);
    replot(QCustomPlot::rpRefreshHint);
}

void TvlPlot::zoomToPlottable(QCPAbstractPlottable *plottable, double fraction)
{
    if (!plottable)
        return;
    plottable->rescaleAxes(false);
    QCPRange rx = plottable->keyAxis()->range();
    QCPRange ry = plottable->valueAxis()->range();
    if (m_equalAspect)
        equalizeAspect(rx, ry, 2);
    // A fraction here, not a percentage: 0.1 turns 0..100 into -10..110. Both ranges grow in the
    // same proportion, so the aspect set above is kept.
    if (fraction != 0.0) {
        const double mx = rx.size() * fraction;
        const double my = ry.size() * fraction;
        rx = QCPRange(rx.lower - mx, rx.upper + mx);
        ry = QCPRange(ry.lower - my, ry.upper + my);
    }
    plottable->keyAxis()->setRange(rx);
    plottable->valueAxis()->setRange(ry);
    updateScale();
    replot(QCustomPlot::rpRefreshHint);
}

void TvlPlot::centerOnPlottable(QCPAbstractPlottable *plottable)
{
    if (!plottable)
        return;
    QCPAxis *keyAxis = plottable->keyAxis();
    QCPAxis *valueAxis = plottable->valueAxis();
    const double keySize = keyAxis->range().size();
    const double valueSize = valueAxis->range().size();
    // The fit serves only to find the centre of the data, and the old sizes are then restored
    // around it. A view 50 wide over data from 100 to 300 ends at 175..225.
    plottable->rescaleAxes(false);
    const double kc = keyAxis->range().center();
    const double vc = valueAxis->range().center();
    keyAxis->setRange(kc - keySize / 2.0, kc + keySize / 2.0);
    valueAxis->setRange(vc - valueSize / 2.0, vc + valueSize / 2.0);
    replot(QCustomPlot::rpRefreshHint);
}

bool TvlPlot::hasVisiblePlottable() const
{
    // The library offers its plottables only through a non-const getter.
    auto *self = const_cast<TvlPlot *>(this);
    for (int i = 0; i < plottableCount(); ++i)
        if (self->plottable(i)->visible())
            return true;
    return false;
}

// Finds the extent of the data by really rescaling the axes, reading the result and putting the
// old ranges back.
bool TvlPlot::dataInView()
{
    if (!hasVisiblePlottable())
        return false;
    // The blockers last until the return, so neither the stored scale nor the secondary axes
    // follow the temporary ranges.
    const QSignalBlocker blocker(this);
    const QSignalBlocker blockX(xAxis);
    const QSignalBlocker blockY(yAxis);
    const Math::Rect2D shown = visibleRect();
    const QCPRange oldX = xAxis->range();
    const QCPRange oldY = yAxis->range();
    rescaleAxes(true);
    const Math::Rect2D data = visibleRect();
    xAxis->setRange(oldX);
    yAxis->setRange(oldY);
    return shown.intersects(data);
}

// The arguments run left, top, right, bottom, with top as the upper end of the y range.
Math::Rect2D TvlPlot::visibleRect() const
{
    return Math::Rect2D(
        xAxis->range().lower, yAxis->range().upper, xAxis->range().upper, yAxis->range().lower);
}

QSize TvlPlot::axisRectSize() const
{
    // Without an axis rect this is the default QSize of -1 x -1, which fails the size checks of
    // the callers that divide by it.
    return axisRect() ? axisRect()->size() : QSize();
}

void TvlPlot::pixelToCoord(const QPoint &pixel, double &x, double &y) const
{
    x = xAxis->pixelToCoord(pixel.x());
    y = yAxis->pixelToCoord(pixel.y());
}

QPointF TvlPlot::pixelToCoord(const QPointF &pixel) const
{
    return QPointF(xAxis->pixelToCoord(pixel.x()), yAxis->pixelToCoord(pixel.y()));
}

// Cuts off the fraction, so 10.9 becomes 10; sub-pixel positions have to come from the axes
// themselves.
QPoint TvlPlot::coordToPixel(double x, double y) const
{
    return QPoint(static_cast<int>(xAxis->coordToPixel(x)), static_cast<int>(yAxis->coordToPixel(y)));
}

void TvlPlot::setAxisColor(const QColor &color)
{
    setAxisColors(color, color);
}

// Covers the axes of all axis rects. The label colour also colours the base line, while ticks and
// grid take the line colour; pen widths and styles are kept.
void TvlPlot::setAxisColors(const QColor &labelColor, const QColor &lineColor)
{
    for (QCPAxisRect *rect : axisRects()) {
        for (QCPAxis *axis : rect->axes()) {
            axis->setTickLabelColor(labelColor);
            axis->setLabelColor(labelColor);
            axis->setBasePen(withColor(axis->basePen(), labelColor));
            axis->setTickPen(withColor(axis->tickPen(), lineColor));
            axis->setSubTickPen(withColor(axis->subTickPen(), lineColor));
            axis->grid()->setPen(withColor(axis->grid()->pen(), lineColor));
            axis->grid()->setSubGridPen(withColor(axis->grid()->subGridPen(), lineColor));
            axis->grid()->setZeroLinePen(withColor(axis->grid()->zeroLinePen(), lineColor));
        }
    }
}

void TvlPlot::grabImage(QImage &image)
{
    // Renders the widget through paintEvent, so background, add-ins, layers and child widgets are
    // in the image along with the library's picture.
    image = grab().toImage();
}

bool TvlPlot::exportImage(const QString &fileName, const QString &format, bool worldFile)
{
    QImage image;
    // The image covers the whole widget, so its corner normally lies outside the axis range. With
    // the axis rect starting at pixel 40, a lower bound of 100 and 2 units per pixel, x is 100 -
    // 39.5 * 2 = 21.
    grabImage(image);
    // A world file gives the centre of the upper-left pixel.
    const double x = xAxis->pixelToCoord(0.5);
    const double y = yAxis->pixelToCoord(0.5);
    return Util::saveImageWithWorldFile(image, fileName, format, worldFile, x, y,
        m_viewPort.pixelsPerUnitX(), m_viewPort.pixelsPerUnitY(), 0.0);
}

} // namespace Tvl::View

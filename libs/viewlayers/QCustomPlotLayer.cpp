/*
 * Records a hidden plot into a picture for each view port and replays that picture when painting.
 * updateViewPort lets the derived layer adjust the view port, fits the plot's size and axis ranges
 * to it, replots and swaps in the new recording. paint works out from the axis ranges and the axis
 * rect which view the recording covers and transforms it into m_viewPort. The plot's ranges,
 * m_picture and m_viewPort must therefore change together.
 */
#include "viewlayers/QCustomPlotLayer.h"

#include "view/PlotRemoval.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

namespace Tvl::ViewLayers {

namespace {

void hideAxis(QCPAxis *axis)
{
    axis->setTickLabels(false);
    axis->setTicks(false);
    // The grid is a child of its axis and would vanish with an invisible axis: only the
    // axis line goes, so setGridVisible alone decides over the grid lines.
    axis->setBasePen(Qt::NoPen);
}

} // namespace

QCustomPlotLayer::QCustomPlotLayer(QObject *parent)
    : View::TvlPlotLayer(parent)
    , m_picture(std::make_unique<QPicture>())
{
    m_plot.setBackground(QBrush(Qt::transparent));
    m_plot.setPlottingHint(QCP::phFastPolylines, true);
    m_plot.setPlottingHint(QCP::phImmediateRefresh, false);
    // The hidden plot's legend is never shown: entries for thousands of curves would only
    // cost time at every replot and removal.
    m_plot.setAutoAddPlottableToLegend(false);
    hideAxis(m_plot.xAxis);
    hideAxis(m_plot.yAxis);
    // Without margins the axis rect fills the whole plot, so the ranges set in updateViewPort span
    // the full pixel size that paint later assumes.
    if (QCPAxisRect *rect = m_plot.axisRect()) {
        rect->setAutoMargins(QCP::msNone);
        rect->setMargins(QMargins(0, 0, 0, 0));
    }
    setGridPen(QPen(QBrush(Qt::gray, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap,
        Qt::BevelJoin));
}

QCustomPlotLayer::~QCustomPlotLayer()
{
    // The plot's own clear at its end starts from the back of its lists.
    View::removeAllItems(m_plot);
    View::removeAllPlottables(m_plot);
}

void QCustomPlotLayer::setGridVisible(bool visible)
{
    m_plot.xAxis->grid()->setVisible(visible);
    m_plot.yAxis->grid()->setVisible(visible);
}

void QCustomPlotLayer::setGridPen(const QPen &pen)
{
    for (QCPAxis *axis : { m_plot.xAxis, m_plot.yAxis }) {
        axis->grid()->setPen(pen);
        axis->grid()->setZeroLinePen(pen);
        axis->grid()->setSubGridPen(pen);
    }
}

bool QCustomPlotLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    // An unusable size is not an error: the last recording and its view port stay in use.
    if (viewPort.screenSize().width() < 1 || viewPort.screenSize().height() < 1)
        return true;
    Util::ViewPortInfo vp = viewPort;
    prepareViewPort(vp);

    const Math::Rect2D r = vp.area().boundingRect();
    // Rounded to the nearest pixel: 2 pixels per unit over 100.3 units gives 200.6 and so 201. The
    // bounding rectangle is used, not the screen, so the corners of a turned view are covered too.
    const int w = static_cast<int>(vp.pixelsPerUnitX() * (r.right - r.left) + 0.5);
    const int h = static_cast<int>(vp.pixelsPerUnitY() * (r.top - r.bottom) + 0.5);
    if (w < 1 || h < 1)
        return true;

    if (m_plot.size() != QSize(w, h))
        m_plot.resize(w, h);
    m_plot.xAxis->setRange(r.left, r.right);
    m_plot.yAxis->setRange(r.bottom, r.top);
    m_plot.replot(QCustomPlot::rpImmediateRefresh);

    auto picture = std::make_unique<QPicture>();
    QCPPainter painter(picture.get());
    m_plot.toPainter(&painter, w, h);
    // The recording is complete only once its painter has ended, so this comes before the swap
    // that hands it to paint.
    painter.end();
    m_picture.swap(picture);

    m_viewPort = vp;
    viewPortUpdated(vp);
    return true;
}

void QCustomPlotLayer::paint(QPainter *painter)
{
    if (!painter)
        return;
    const QCPRange xr = m_plot.xAxis->range();
    const QCPRange yr = m_plot.yAxis->range();
    const Math::Rect2D plotRect(xr.lower, yr.upper, xr.upper, yr.lower);

    const QRect axisRect = m_plot.axisRect()->rect();
    int width = axisRect.width();
    int height = axisRect.height();
    const QPaintDevice *device = painter->device();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (device && screen && screen->logicalDotsPerInchX() > 0.0
        && screen->logicalDotsPerInchY() > 0.0) {
        // On a device with another resolution the recording counts as larger or smaller in pixels:
        // with a screen of 96 dpi and a device of 192, a rect 800 wide is taken as 1600.
        const double fx = device->logicalDpiX() / screen->logicalDotsPerInchX();
        const double fy = device->logicalDpiY() / screen->logicalDotsPerInchY();
        if (fx != 1.0 || fy != 1.0) {
            width = static_cast<int>(width * fx);
            height = static_cast<int>(height * fy);
        }
    }

    const Util::ViewPortInfo plotViewPort(plotRect, QSize(width, height));
    painter->save();
    // Replaces the painter's world transform instead of adding to it. The restore below brings the
    // caller's back before the overlay is painted.
    painter->setWorldTransform(plotViewPort.transformTo(m_viewPort), false);
    painter->drawPicture(0, 0, *m_picture);
    painter->restore();
    paintOverlay(painter);
}

void QCustomPlotLayer::refresh()
{
    // The content must be rebuilt first, since updateViewPort records what the plot holds at that
    // moment.
    rebuildContent();
    updateViewPort(m_viewPort);
}

} // namespace Tvl::ViewLayers

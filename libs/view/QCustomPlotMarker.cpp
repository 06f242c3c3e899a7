/*
 * Lays a transparent widget over a plot and paints a marker there, so moving the marker needs no
 * replot. The setters store type, pen and position in plot coordinates and request a repaint;
 * paintEvent converts them to pixels with the plot's current axes. An event filter on the plot
 * keeps the overlay at the plot's size.
 */
#include "view/QCustomPlotMarker.h"

#include <qcustomplot.h>

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

namespace Tvl::View {

QCustomPlotMarker::QCustomPlotMarker(QWidget *plot)
    : QWidget(nullptr)
{
    // Mouse events go to the plot underneath, which stays usable.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a background of its own, the overlay lets the plot show through.
    setAttribute(Qt::WA_NoSystemBackground);
    if (plot)
        attachTo(plot);
}

QCustomPlotMarker::~QCustomPlotMarker() = default;

void QCustomPlotMarker::attachTo(QWidget *plot)
{
    if (!plot)
        return;
    // Becoming a child makes the geometry below relative to the plot, and eventFilter recognises
    // the plot as parent().
    setParent(plot);
    plot->installEventFilter(this);
    setGeometry(0, 0, plot->width(), plot->height());
    // A child added to a plot already on screen stays hidden until shown.
    show();
}

void QCustomPlotMarker::requestRepaint()
{
    // Counts requests, not paints: Qt may merge several updates into one paintEvent.
    ++m_repaints;
    update();
}

void QCustomPlotMarker::setType(int type, int size)
{
    m_nType = type;
    m_nSize = size;
    requestRepaint();
}

void QCustomPlotMarker::setPen(const QPen &pen)
{
    m_pen = pen;
    requestRepaint();
}

void QCustomPlotMarker::setPosition(bool show, double x, double y)
{
    // A single point is stored as both ends, so a Segment would shrink to its end circles.
    setPosition(show, x, y, x, y);
}

void QCustomPlotMarker::setPosition(bool show, double x1, double y1, double x2, double y2)
{
    m_bShow = show;
    m_pt1 = QPointF(x1, y1);
    m_pt2 = QPointF(x2, y2);
    requestRepaint();
}

void QCustomPlotMarker::showMarker()
{
    // An unchanged state asks for no repaint.
    if (m_bShow)
        return;
    m_bShow = true;
    requestRepaint();
}

void QCustomPlotMarker::hideMarker()
{
    if (!m_bShow)
        return;
    m_bShow = false;
    requestRepaint();
}

bool QCustomPlotMarker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(QRect(QPoint(0, 0), static_cast<QResizeEvent *>(event)->size()));
    // The resize is only observed; passing it on lets the plot handle it too.
    return QWidget::eventFilter(watched, event);
}

void QCustomPlotMarker::paintEvent(QPaintEvent *)
{
    // Under a parent that is not a QCustomPlot there are no axes to convert with, so nothing is
    // painted.
    auto *plot = qobject_cast<QCustomPlot *>(parentWidget());
    if (!plot || !m_bShow)
        return;
    QCPAxis *xAxis = plot->xAxis;
    QCPAxis *yAxis = plot->yAxis;
    const QPointF p1(xAxis->coordToPixel(m_pt1.x()), yAxis->coordToPixel(m_pt1.y()));
    const QPointF p2(xAxis->coordToPixel(m_pt2.x()), yAxis->coordToPixel(m_pt2.y()));

    // The library's painter, so that its scatter symbols draw on this widget.
    QCPPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor c = m_pen.color();
    // The outline takes the inverse colour, so the marker stands out on light and dark ground; red
    // (255,0,0) gets (0,255,255). With a pen width of 4 the inner line is 2 wide, leaving a rim of
    // 1 on each side.
    const QPen outline(QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()), m_pen.widthF(),
        Qt::SolidLine);
    QPen inner = m_pen;
    inner.setWidthF(m_pen.widthF() - 2.0);

    // The order matters: the wider outline goes first and the inner pen covers its middle.
    for (const QPen &pen : { outline, inner }) {
        painter.setPen(pen);
        switch (m_nType) {
        case VerticalLine: {
            const QCPRange range = xAxis->range();
            // A position exactly on either end of the axis range is not drawn.
            if (m_pt1.x() > range.lower && m_pt1.x() < range.upper) {
                const double top = yAxis->coordToPixel(yAxis->range().upper);
                const double bottom = yAxis->coordToPixel(yAxis->range().lower);
                painter.drawLine(QPointF(p1.x(), top), QPointF(p1.x(), bottom));
            }
            break;
        }
        case Plus:
        case Diamond:
        case Cross: {
            const QCPScatterStyle::ScatterShape shape = m_nType == Plus
                ? QCPScatterStyle::ssPlus
                : (m_nType == Diamond ? QCPScatterStyle::ssDiamond : QCPScatterStyle::ssCross);
            const QCPScatterStyle style(shape, m_nSize);
            // The style has no pen of its own, so it takes the one for this pass.
            style.applyTo(&painter, pen);
            style.drawShape(&painter, p1);
            break;
        }
        case Segment: {
            painter.drawLine(p1, p2);
            painter.setBrush(inner.color());
            // The radius is the full pen width, so the end circles are twice as wide as the line.
            const double r = m_pen.widthF();
            painter.drawEllipse(p1, r, r);
            painter.drawEllipse(p2, r, r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        default:
            break;
        }
    }
}

} // namespace Tvl::View

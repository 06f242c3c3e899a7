/*
 * Turns mouse and key events, caught by an event filter on the application, into a shape over the
 * parent plot. Press, move and release handlers build m_selection in plot coordinates, and
 * painting converts it to pixels each time, so the shape keeps its place on the plot when the view
 * changes. A finished shape passes a size check, is sent out with OnSelection and is then cleared.
 * The current mode decides which handler adds points and what ends the shape.
 */
#include "view/SelectionTool.h"

#include "view/MeasureLine.h"
#include "view/SelectionShapes.h"
#include "view/TvlPlot.h"
#include "view/TvlPlotNew.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace Tvl::View {

namespace {
constexpr double kDegrees = 57.29577951308232;
constexpr int kFillAlpha = 40;
} // namespace

SelectionTool::SelectionTool(QWidget *plot)
    : QWidget(nullptr)
    , m_pen(Qt::red, 2, Qt::SolidLine)
{
    // The mouse goes through to the plot below, so the filter sees those events with the plot as
    // the watched object.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    attachTo(plot);
}

SelectionTool::~SelectionTool() = default;

// A null plot changes nothing. Calling this again is fine for the filter, as Qt keeps a filter
// object only once per watched object.
void SelectionTool::attachTo(QWidget *plot)
{
    if (!plot)
        return;
    setParent(plot);
    resize(plot->size());
    // A parent already on screen does not show children added later.
    if (plot->isVisible())
        show();
    // Installed on the application and not on the plot, because key presses go to whichever widget
    // has the focus.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// Setting the current mode again keeps an unfinished shape; a real change drops it.
void SelectionTool::setMode(eMode mode)
{
    if (mode == m_nMode)
        return;
    m_selection.clear();
    m_nMode = mode;
    repaintParent();
}

void SelectionTool::setButtons(int drawButton, int finishButton)
{
    m_nDrawButton = drawButton;
    m_nFinishButton = finishButton;
    m_selection.clear();
}

void SelectionTool::setPen(const QPen &pen)
{
    m_pen = pen;
    repaintParent();
}

void SelectionTool::repaintParent()
{
    if (QWidget *plot = parentWidget())
        plot->update();
    update();
}

// Under a parent that is neither plot type, pixels themselves serve as plot coordinates; toPixel
// mirrors this.
Math::Point3D SelectionTool::toPlot(const QPointF &pixel) const
{
    if (const auto *plan = qobject_cast<const TvlPlotNew *>(parentWidget())) {
        const QPointF world = plan->pixelToCoord(pixel);
        return Math::Point3D(world.x(), world.y(), 0.0);
    }
    if (const auto *axisPlot = qobject_cast<const TvlPlot *>(parentWidget())) {
        const QPointF world = axisPlot->pixelToCoord(pixel);
        return Math::Point3D(world.x(), world.y(), 0.0);
    }
    return Math::Point3D(pixel.x(), pixel.y(), 0.0);
}

QPointF SelectionTool::toPixel(const Math::Point3D &point) const
{
    if (const auto *plan = qobject_cast<const TvlPlotNew *>(parentWidget()))
        return plan->coordToPixel(QPointF(point.x, point.y));
    // The axes are asked directly because TvlPlot::coordToPixel cuts its result to whole pixels.
    if (const auto *axisPlot = qobject_cast<const TvlPlot *>(parentWidget()))
        return QPointF(
            axisPlot->xAxis->coordToPixel(point.x), axisPlot->yAxis->coordToPixel(point.y));
    return QPointF(point.x, point.y);
}

// Returning true keeps the event from the plot, false lets the plot handle it as well. With no
// mode set or a disabled plot nothing is intercepted.
bool SelectionTool::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *plot = parentWidget();
    if (m_nMode == eNone || !plot || !plot->isEnabled())
        return QWidget::eventFilter(watched, event);
    // Tested before the watched object, since the key press may be on its way to another widget.
    if (event->type() == QEvent::KeyPress)
        return keyPress(event);
    if (watched != plot)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        return mouseDoubleClick(static_cast<QMouseEvent *>(event));
    case QEvent::Resize:
        // Keeps the overlay as large as the plot; the plot still gets the event for its own
        // layout.
        resize(static_cast<QResizeEvent *>(event)->size());
        return false;
    default:
        return false;
    }
}

// Keys are taken only while a shape is unfinished, so Escape and Backspace work as usual elsewhere
// at other times.
bool SelectionTool::keyPress(QEvent *event)
{
    if (m_selection.isEmpty())
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape)
        m_selection.clear();
    else if (key == Qt::Key_Backspace && m_nMode == eLasso)
        m_selection.removeFirst();
    else if (key == Qt::Key_Backspace)
        m_selection.removeLast();
    else
        return false;
    repaintParent();
    return true;
}

bool SelectionTool::mousePress(QMouseEvent *event)
{
    m_ptCurrent = toPlot(event->localPos());
    if (static_cast<int>(event->button()) != m_nDrawButton)
        return false;
    m_bDrawing = true;
    // Sent only for the first point of a shape, and before that point is stored, so isSelecting()
    // is still false in the slots.
    if (m_selection.isEmpty())
        emit OnStartSelection(m_ptCurrent);
    switch (m_nMode) {
    case ePolygon:
    case ePolyLine:
        m_selection.addPoint(m_ptCurrent);
        break;
    case eRectangle:
    case eRectangleCentred:
    case eLine:
        m_selection.clear();
        m_ptStart = m_ptCurrent;
        break;
    // Lasso and freehand line store nothing on the press; their points come from the moves that
    // follow.
    default:
        break;
    }
    return true;
}

bool SelectionTool::mouseMove(QMouseEvent *event)
{
    m_ptCurrent = toPlot(event->localPos());
    switch (m_nMode) {
    case eLasso:
    case eFreehandLine:
        if (!m_bDrawing)
            return false;
        m_selection.addPoint(m_ptCurrent);
        repaintParent();
        return true;
    // The band to the cursor follows between clicks too, so m_bDrawing does not matter here. The
    // plot also gets the move.
    case ePolygon:
    case ePolyLine:
        repaintParent();
        return false;
    default:
        if (!m_bDrawing)
            return false;
        rebuildShape();
        repaintParent();
        return true;
    }
}

bool SelectionTool::mouseRelease(QMouseEvent *event)
{
    const int button = static_cast<int>(event->button());
    const bool polyMode = m_nMode == ePolygon || m_nMode == ePolyLine;
    if (button == m_nDrawButton) {
        m_ptCurrent = toPlot(event->localPos());
        m_bDrawing = false;
        // Releasing the draw button does not end a polygon or polyline; the finish button does.
        if (polyMode || m_selection.isEmpty())
            return false;
        const bool emitted = tryFinish();
        // Cleared only after tryFinish, so slots of OnSelection can still read selection(). A
        // shape that was too small is dropped here as well.
        m_selection.clear();
        repaintParent();
        return emitted;
    }
    if (button == m_nFinishButton && polyMode && !m_selection.isEmpty()) {
        m_ptCurrent = toPlot(event->localPos());
        // The place where the finish button is released becomes the last point of the shape.
        m_selection.addPoint(m_ptCurrent);
        repaintParent();
        tryFinish();
        m_selection.clear();
        repaintParent();
        return true;
    }
    return false;
}

bool SelectionTool::mouseDoubleClick(QMouseEvent *event)
{
    const bool polyMode = m_nMode == ePolygon || m_nMode == ePolyLine;
    if (static_cast<int>(event->button()) == m_nDrawButton && polyMode && !m_selection.isEmpty()) {
        // The first press of a double click has already added a point, and the second arrives as
        // this event instead of a press. Removing the last point undoes that addition.
        m_selection.removeLast();
        repaintParent();
    }
    return false;
}

void SelectionTool::rebuildShape()
{
    switch (m_nMode) {
    case eRectangle:
        m_selection = SelectionShapes::cornerRectangle(m_ptStart, m_ptCurrent, m_dRotation);
        break;
    case eRectangleCentred:
        m_selection = SelectionShapes::centredRectangle(m_ptStart, m_ptCurrent, m_dRotation);
        break;
    case eLine:
        m_selection.clear();
        m_selection.addPoint(m_ptStart);
        m_selection.addPoint(m_ptCurrent);
        break;
    default:
        break;
    }
}

bool SelectionTool::tryFinish()
{
    const uint32_t n = m_selection.count();
    // A line needs exactly two points; lasso, rectangles and freehand line need at least three.
    // Polygon and polyline have no count check, only the size check below.
    if (m_nMode == eLine ? n != 2 : (m_nMode != ePolygon && m_nMode != ePolyLine && n < 3))
        return false;
    const QVector<QPointF> pixels = shapeInPixels();
    if (pixels.isEmpty())
        return false;
    const auto [minX, maxX] = std::minmax_element(pixels.cbegin(), pixels.cend(),
        [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(pixels.cbegin(), pixels.cend(),
        [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    // The longer side of the bounding box in pixels, so the limit does not depend on the zoom.
    // With a minimum of 5, a shape of 3 x 12 passes and one of 3 x 4 is dropped.
    const double extent = std::max(maxX->x() - minX->x(), maxY->y() - minY->y());
    if (extent < m_nMinSize)
        return false;
    // If a slot causes a repaint, paintEvent leaves out the band to the cursor and draws just the
    // points handed out.
    m_bEmitting = true;
    emit OnSelection(m_selection, m_nMode);
    m_bEmitting = false;
    return true;
}

QVector<QPointF> SelectionTool::shapeInPixels() const
{
    QVector<QPointF> pixels;
    pixels.reserve(static_cast<int>(m_selection.count()));
    for (const Math::Point3D &p : m_selection.points())
        pixels.append(toPixel(p));
    return pixels;
}

void SelectionTool::paintEvent(QPaintEvent *event)
{
    if (m_nMode == eNone || m_selection.isEmpty())
        return;
    if (QWidget *plot = parentWidget())
        resize(plot->size());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRegion(event->region());
    painter.setPen(m_pen);
    QColor fill = m_pen.color();
    fill.setAlpha(kFillAlpha);
    painter.setBrush(fill);
    m_screenPoints = shapeInPixels();
    const QPolygonF shape(m_screenPoints);
    switch (m_nMode) {
    case eLasso:
    case eRectangle:
        painter.drawPolygon(shape, Qt::OddEvenFill);
        break;
    case eFreehandLine:
        painter.drawPolyline(shape);
        break;
    case eRectangleCentred:
        painter.drawPolygon(shape, Qt::OddEvenFill);
        painter.drawEllipse(toPixel(m_ptStart), 3.0, 3.0);
        break;
    case ePolygon:
    case ePolyLine: {
        QPolygonF band = shape;
        // The cursor position is drawn as a provisional last vertex but is not stored in
        // m_selection.
        if (!m_bEmitting)
            band.append(toPixel(m_ptCurrent));
        if (m_nMode == ePolygon)
            painter.drawPolygon(band, Qt::OddEvenFill);
        else
            painter.drawPolyline(band);
        for (const QPointF &p : band)
            painter.drawEllipse(p, 3.0, 3.0);
        break;
    }
    case eLine:
        if (m_screenPoints.size() == 2) {
            const QPointF a = m_screenPoints[0];
            const QPointF b = m_screenPoints[1];
            painter.drawLine(a, b);
            // The circle is centred on the start and runs through the end of the line. It has no
            // fill, and the brush is set again for the start dot.
            if (!(m_nFlags & MeasureLine::NoRangeCircle)) {
                const double r = std::hypot(b.x() - a.x(), b.y() - a.y());
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(a, r, r);
                painter.setBrush(fill);
            }
            painter.drawEllipse(a, 2.0, 2.0);
            paintLineTexts(painter, a, b);
        }
        break;
    default:
        break;
    }
}

void SelectionTool::paintLineTexts(QPainter &painter, const QPointF &start, const QPointF &p) const
{
    // Needs both points in m_selection; paintEvent calls this only when there are exactly two.
    const QStringList lines = MeasureLine(m_selection.at(0), m_selection.at(1)).textLines(m_nFlags);
    if (lines.isEmpty())
        return;
    const QFontMetrics metrics(painter.font());
    const int w = metrics.horizontalAdvance(QStringLiteral("Aa"));
    const int h = metrics.height();
    // On-screen direction, clockwise from straight up (screen y runs down).
    double a = std::atan2(p.x() - start.x(), start.y() - p.y()) * kDegrees;
    // atan2 gives -180 to 180, while the comparisons below expect 0 to 360.
    if (a < 0.0)
        a += 360.0;
    // Text is put on the far side of the end point, away from the line. With two lines of height
    // 15 and the end at y = 100, the baselines are 85 and 100 for a line going up, 115 and 130 for
    // one going down.
    const double shift = (a < 90.0 || a > 270.0) ? lines.size() * h : 0.0;
    QVector<QPointF> origins;
    double left = 0.0;
    double right = 0.0;
    for (int i = 0; i < lines.size(); ++i) {
        const int width = metrics.horizontalAdvance(lines[i]);
        const double x = a < 180.0 ? p.x() + w : p.x() - w - width;
        origins.append(QPointF(x, p.y() - shift + (i + 1) * h));
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x + width : std::max(right, x + width);
    }
    // Text is drawn from its baseline, so the box starts one line height above the first baseline
    // and ends half a height below the last.
    const QRectF box(QPointF(left - w / 2, origins.first().y() - h),
        QPointF(right + w / 2, origins.last().y() + h / 2));
    QColor fill = m_pen.color();
    fill.setAlpha(fill.red() == 255 ? 150 : 100);
    // The box is drawn without a pen; restoring brings back the pen that the text needs.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, h / 4, h / 4);
    painter.restore();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(origins[i], lines[i]);
}

} // namespace Tvl::View

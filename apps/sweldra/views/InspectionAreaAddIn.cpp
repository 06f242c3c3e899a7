/*
 * Lets the user move, resize and rotate an oriented rectangle on a plot with the mouse, and draws
 * it with its slice, arrow, labels and readout. Moving without a button finds the part under the
 * mouse, a press turns that part into a drag and saves a backup, and further moves compute the
 * current area from the backup and the mouse. The release announces the new area or puts the
 * backup back when the change is tiny. With Shift or Ctrl down at the release, the announcement
 * waits until one of these keys is let go. All drawing goes through redraw, which creates plot
 * items on demand.
 */
#include "views/InspectionAreaAddIn.h"

#include "math/Bearings.h"
#include "math/PlotXY.h"
#include "view/TvlPlot.h"

#include <QApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;

namespace {

constexpr double DegToRad = M_PI / 180.0;
const char *const addInLayer = "AddInLayer";

double normalised(double degrees)
{
    // fmod keeps the sign of its first argument, so -30 stays -30 and needs the full turn added to
    // become 330.
    double h = std::fmod(degrees, 360.0);
    return h < 0.0 ? h + 360.0 : h;
}

// Smallest difference of two bearings, 0..180.
double bearingDifference(double a, double b)
{
    // Going the short way round matters near north: 350 and 10 differ by 340 here, which becomes
    // 20.
    const double d = std::fabs(normalised(a) - normalised(b));
    return d > 180.0 ? 360.0 - d : d;
}

// Bearings run clockwise from the y axis, hence sine for x and cosine for y: a distance of 10 at
// bearing 90 moves x by 10 and leaves y. The result does not take over the z of p.
Point3D along(const Point3D &p, double distance, double bearing)
{
    return Point3D(p.x + distance * std::sin(bearing * DegToRad),
        p.y + distance * std::cos(bearing * DegToRad));
}

// Whether the bearing lies in the 45-degree sector around centre or the one opposite.
bool inSector(double bearing, double centre)
{
    return bearingDifference(bearing, centre) < 22.5
        || bearingDifference(bearing, centre + 180.0) < 22.5;
}

QPixmap rotationSymbol()
{
    QPixmap pixmap(24, 24);
    // A new pixmap has undefined content, so the corners outside the disc must be made transparent
    // first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.0));
    painter.setBrush(Qt::gray);
    painter.drawEllipse(QRectF(0.5, 0.5, 23, 23));
    // A turning arrow over the disc.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 2.0));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
    // starts at 30 degrees, where the arrow head sits, and spans 280, leaving a gap of 80.
    painter.drawArc(QRectF(6, 6, 12, 12), 30 * 16, 280 * 16);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({ QPointF(17, 4), QPointF(20, 10), QPointF(14, 9) }));
    return pixmap;
}

} // namespace

InspectionAreaAddIn::InspectionAreaAddIn()
{
    // Installed on the application so that the release of a hold key is noticed whichever widget
    // has the focus.
    qApp->installEventFilter(this);
}

InspectionAreaAddIn::~InspectionAreaAddIn()
{
    // qApp is null once the application object is gone, which an add-in may outlive.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool InspectionAreaAddIn::isHoldModifierPressed()
{
    // Asks for the real state of the keyboard at this moment; keyboardModifiers() would give the
    // state as of the last event received.
    return (QApplication::queryKeyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier))
        != 0;
}

double InspectionAreaAddIn::snapHeading(double heading)
{
    // Within 3 degrees of a quarter the heading becomes exact: 358 gives 0 and 87 gives 90, while
    // 86 stays as it is.
    for (double quarter : { 0.0, 90.0, 180.0, 270.0 })
        if (bearingDifference(heading, quarter) <= 3.0)
            return quarter;
    return heading;
}

QPointF InspectionAreaAddIn::toPlot(const QPoint &pos) const
{
    return m_plot ? m_plot->pixelToCoord(QPointF(pos)) : QPointF();
}

void InspectionAreaAddIn::SetInspectionArea(Tvl::Util::InspectionArea area, bool bShow)
{
    // Changes state only; the plot shows the new area and visibility at the next redraw.
    m_current = area;
    updateHitRects();
    m_show = bShow;
}

void InspectionAreaAddIn::SetInspectionAreaAndHold(Tvl::Util::InspectionArea area)
{
    m_current = area;
    updateHitRects();
    m_show = true;
    // Must be set before redraw, which adds the hold line to the readout.
    m_hold = isHoldModifierPressed();
    redraw(true, false);
}

void InspectionAreaAddIn::setAppearance(bool keepGeometry, bool filterPreview, const QColor &color)
{
    m_color = color;
    m_showFilterPreview = filterPreview;
    // With keepGeometry the outline, arrow, labels and marker stay where they are, unless the
    // outline has yet to be created; pens and colours are renewed in any case.
    redraw(m_hover != HoverNone, keepGeometry);
}

void InspectionAreaAddIn::refresh()
{
    redraw(false, false);
}

void InspectionAreaAddIn::clear()
{
    // Only forgets the items and deletes nothing, as the plot owns them. The next redraw finds the
    // pointers null and creates a new set.
    m_slice = nullptr;
    m_area = nullptr;
    m_arrow = nullptr;
    m_rotationMarker = nullptr;
    m_previewLabel1 = nullptr;
    m_previewLabel2 = nullptr;
    m_readout = nullptr;
}

void InspectionAreaAddIn::zoomTo(double margin)
{
    if (m_plot && m_area && !m_area->data()->isEmpty())
        m_plot->zoomToPlottable(m_area, margin);
}

void InspectionAreaAddIn::centerOn()
{
    if (m_plot && m_area && !m_area->data()->isEmpty())
        m_plot->centerOnPlottable(m_area);
}

void InspectionAreaAddIn::setVisible(bool visible)
{
    // createItems makes all items together, so testing the outline stands for the others.
    if (!m_area || !m_plot)
        return;
    m_slice->setVisible(visible);
    m_area->setVisible(visible);
    m_arrow->setVisible(visible);
    // The rotation marker and the readout belong to the highlighted state and stay hidden without
    // it.
    m_rotationMarker->setVisible(visible && m_highlight);
    m_readout->setVisible(visible && m_highlight);
    if (m_showFilterPreview) {
        m_previewLabel1->setVisible(visible);
        m_previewLabel2->setVisible(visible);
    }
    // A queued replot lets several changes within one pass of the event loop share one repaint.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

QString InspectionAreaAddIn::readoutText() const
{
    // The text is that of the last highlighted redraw, even when the readout is hidden by now.
    return m_readout ? m_readout->text() : QString();
}

void InspectionAreaAddIn::updateHitRects()
{
    const double scale = std::min(m_scaleX, m_scaleY);
    // Turns 8 pixels into plot units. The smaller scale gives the larger tolerance: with 4 and 2
    // pixels per unit t is 4, which is 8 pixels on one axis and 16 on the other. Before the scales
    // are known t is 0 and both boxes coincide.
    const double t = scale > 0.0 ? 8.0 / scale : 0.0;
    m_outer = m_current.area();
    m_outer.inflate(t);
    m_inner = m_current.area();
    m_inner.inflate(-t);
}

bool InspectionAreaAddIn::scaleChanged()
{
    if (!m_plot)
        return false;
    const double x = m_plot->pixelsPerUnitX();
    const double y = m_plot->pixelsPerUnitY();
    // Exact comparison is enough, since any change of zoom must rebuild the hit boxes. The new
    // scales are stored, so the next call returns false until the zoom changes again.
    if (x == m_scaleX && y == m_scaleY)
        return false;
    m_scaleX = x;
    m_scaleY = y;
    return true;
}

void InspectionAreaAddIn::hitTest(const QPoint &pos)
{
    // Sets m_hover to the part under the mouse. The order matters where parts overlap: the
    // rotation handle wins over a corner, and a corner over the border. The interior counts as no
    // part, which leaves it to the plot.
    m_cornerAzimuth = 0.0;
    if (!m_show) {
        m_hover = HoverNone;
        return;
    }
    const QPointF p = toPlot(pos);
    // The catch radius of handle and corners follows from the gap between the hit boxes, so it
    // scales with the zoom as they do.
    const double r = std::hypot(std::fabs(m_inner.width() - m_outer.width()) / 2.0,
        std::fabs(m_inner.length() - m_outer.length()) / 2.0);
    // The handle is the middle of the edge that the heading points to.
    const Point3D handle = along(m_current.area().center(), m_current.length() / 2.0,
        m_current.heading());
    const double v = std::hypot(p.x() - handle.x, p.y() - handle.y);
    if (!m_outer.contains(p.x(), p.y())) {
        // The handle lies on the edge, so its catch circle can reach beyond the outer box and is
        // tested here as well.
        m_hover = v < r ? HoverRotate : HoverNone;
        return;
    }
    if (v < r) {
        m_hover = HoverRotate;
        return;
    }
    const Tvl::Math::PolyLine3D corners = m_current.areaOutline();
    for (int i = 0; i < 4 && static_cast<uint32_t>(i) < corners.count(); ++i) {
        const Point3D &c = corners.points()[static_cast<size_t>(i)];
        if (std::hypot(p.x() - c.x, p.y() - c.y) < r) {
            const int opposite = (i + 2) % 4;
            const Point3D &o = corners.points()[static_cast<size_t>(opposite)];
            // Direction of the diagonal from the opposite corner to this one; updateCursor picks
            // the resize arrow from it, so that the arrow also fits a rotated area.
            m_cornerAzimuth = Tvl::Math::vectorBearingDeg(c.x - o.x, c.y - o.y);
            qDebug() << "Corner = " << i << " opp = " << opposite << "az = " << m_cornerAzimuth;
            // Corners 0 to 3 become hover values 10 to 7, which oppositeCorner turns back into an
            // index.
            m_hover = 10 - i;
            return;
        }
    }
    m_hover = m_inner.contains(p.x(), p.y()) ? HoverNone : HoverBorder;
}

void InspectionAreaAddIn::updateCursor(int hover)
{
    if (!m_plot)
        return;
    // Starting from the saved cursor makes HoverNone bring back the one shown before the mouse
    // reached the area.
    Qt::CursorShape target = m_savedCursor;
    if (hover == HoverRotate) {
        target = Qt::OpenHandCursor;
    } else if (hover == HoverBorder) {
        target = Qt::SizeAllCursor;
    } else if (hover >= 7 && hover <= 10) {
        // Opposite corners share an arrow, so four sectors of 45 degrees cover the circle. An
        // azimuth of 200 is 20 from 180 and gets the vertical arrow; what fits none of the first
        // three lies on the other diagonal.
        if (inSector(m_cornerAzimuth, 0.0))
            target = Qt::SizeVerCursor;
        else if (inSector(m_cornerAzimuth, 90.0))
            target = Qt::SizeHorCursor;
        else if (inSector(m_cornerAzimuth, 45.0))
            target = Qt::SizeBDiagCursor;
        else
            target = Qt::SizeFDiagCursor;
    }
    if (m_plot->cursor().shape() != target)
        m_plot->setCursor(target);
}

void InspectionAreaAddIn::restoreCursor()
{
    if (m_plot && m_plot->cursor().shape() != m_savedCursor)
        m_plot->setCursor(m_savedCursor);
}

bool InspectionAreaAddIn::areaChanged() const
{
    // Change of more than 1 percent: 100 to 100.8 does not count, 100 to 102 does. A former size
    // of zero cannot be divided by, so there any other size counts.
    auto percentOff = [](double now, double before) {
        if (before == 0.0)
            return now != 0.0;
        return std::fabs(now * 100.0 / before - 100.0) > 1.0;
    };
    if (percentOff(m_current.width(), m_backup.width())
        || percentOff(m_current.length(), m_backup.length()))
        return true;
    // The allowed shift of the centre is 1 percent of the shorter side, but at most 0.5: an area
    // of 20 by 100 allows 0.2, one of 200 by 300 allows 0.5.
    const double tol = std::min(0.5, 0.01 * std::min(m_current.width(), m_current.length()));
    if (std::fabs(m_current.centreX() - m_backup.centreX()) > tol
        || std::fabs(m_current.centreY() - m_backup.centreY()) > tol)
        return true;
    return std::fabs(m_current.heading() - m_backup.heading()) > 1.0;
}

Point3D InspectionAreaAddIn::oppositeCorner() const
{
    // Taken from the backup, because the current area changes with every move of a resize and the
    // fixed corner has to stay put.
    const Tvl::Math::PolyLine3D corners = m_backup.areaOutline();
    // Hover 10 - i for corner i; the opposite one is (i + 2) mod 4.
    const int corner = (10 - m_hover + 2) % 4;
    return corners.points()[static_cast<size_t>(corner)];
}

void InspectionAreaAddIn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_hover == HoverNone)
        return;
    // Relies on the hover found by the last move; any value other than rotation or border is a
    // corner here.
    m_drag = m_hover == HoverRotate ? DragRotate
        : m_hover == HoverBorder    ? DragMove
                                    : DragResize;
    m_pressPosition = toPlot(event->pos());
    // Reference for the whole drag: moves are computed from it, and areaChanged compares with it
    // at the end.
    m_backup = m_current;
    emit OnInspectionAreaReposition(false);
    event->accept();
}

void InspectionAreaAddIn::mouseMoveEvent(QMouseEvent *event)
{
    // No button is down although a drag is running, so its release never arrived here. The drag is
    // ended now, otherwise the area would go on following the mouse.
    if (m_drag != DragNone && event->buttons() == Qt::NoButton && !m_hold) {
        m_drag = DragNone;
        m_hover = HoverNone;
        restoreCursor();
        updateHitRects();
        if (areaChanged()) {
            emit OnInspectionAreaUpdated(m_current);
        } else {
            m_current = m_backup;
            redraw(true, false);
        }
        emit OnInspectionAreaReposition(true);
    }
    if (m_drag != DragNone) {
        const QPointF mouse = toPlot(event->pos());
        if (m_drag == DragMove) {
            const QPointF displacement = mouse - m_pressPosition;
            qDebug() << "Displacement= " << displacement;
            // Added to the backup's centre and not to the current one, so rounding and repeated
            // moves do not add up.
            m_current.moveTo(m_backup.centreX() + displacement.x(),
                m_backup.centreY() + displacement.y());
        } else if (m_drag == DragResize) {
            const Point3D o = oppositeCorner();
            qDebug() << "OPPCORNER = " << o.x << o.y;
            const double dx = mouse.x() - o.x;
            const double dy = mouse.y() - o.y;
            const double h = m_current.heading() * DegToRad;
            // Projects the diagonal onto the area's own axes. At heading 90 a diagonal of dx = 10,
            // dy = 4 gives across = -4 and ahead = 10, thus width 4 and length 10; the signs only
            // tell on which side of the fixed corner the mouse is.
            const double across = dx * std::cos(h) - dy * std::sin(h);
            const double ahead = dx * std::sin(h) + dy * std::cos(h);
            qDebug() << "Resize = " << across << ahead;
            // The centre is halfway between the fixed corner and the mouse, which keeps that
            // corner in place at the new size.
            m_current.moveTo(o.x + dx / 2.0, o.y + dy / 2.0);
            m_current.setSize(std::fabs(across), std::fabs(ahead));
        } else if (m_drag == DragRotate) {
            const double bearing = Tvl::Math::vectorBearingDeg(
                mouse.x() - m_current.centreX(), mouse.y() - m_current.centreY());
            m_current.setHeading(snapHeading(bearing));
        }
        redraw(true, false);
    } else if (event->buttons() == Qt::NoButton) {
        // Equal boxes mean that no tolerance has been applied yet. scaleChanged comes first
        // because it stores the scales that updateHitRects uses.
        if (scaleChanged() || m_outer == m_inner)
            updateHitRects();
        const int before = m_hover;
        hitTest(event->pos());
        const int now = m_hover;
        if (now != before) {
            // Saved only on entering from outside; going from border to corner would otherwise
            // save one of the add-in's own cursors.
            if (before == HoverNone && m_plot)
                m_savedCursor = m_plot->cursor().shape();
            updateCursor(now);
            // Redrawn only when the hover changes, not for each mouse move. A held area stays
            // highlighted after the mouse has left it.
            redraw(now != HoverNone || m_hold, false);
        }
    }
    if (m_hover != HoverNone || m_drag != DragNone)
        event->accept();
}

void InspectionAreaAddIn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Set before finishDrag, whose redraw shows the hold state in the readout.
    m_hold = isHoldModifierPressed();
    if (finishDrag(m_hold))
        event->accept();
}

bool InspectionAreaAddIn::finishDrag(bool held)
{
    // Returning false leaves the release event unaccepted, as it did not end a drag.
    if (m_drag == DragNone)
        return false;
    m_drag = DragNone;
    m_hover = HoverNone;
    restoreCursor();
    updateHitRects();
    const bool changed = areaChanged();
    if (!changed) {
        // A click or a slight slip of the mouse must not alter the area, so the exact old values
        // come back.
        m_current = m_backup;
        redraw(true, false);
    } else if (!held) {
        // While held, the change is not announced here; endOfHold does that when the key is
        // released.
        emit OnInspectionAreaUpdated(m_current);
    }
    emit OnInspectionAreaReposition(!held);
    return true;
}

void InspectionAreaAddIn::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_hover != HoverNone)
        event->accept();
}

// Does for a held area what finishDrag left open: announces the change, or restores the backup,
// and then reports the repositioning as finished.
void InspectionAreaAddIn::endOfHold()
{
    m_hold = false;
    m_drag = DragNone;
    m_hover = HoverNone;
    restoreCursor();
    updateHitRects();
    if (areaChanged()) {
        emit OnInspectionAreaUpdated(m_current);
    } else {
        m_current = m_backup;
        redraw(true, false);
    }
    emit OnInspectionAreaReposition(true);
}

bool InspectionAreaAddIn::eventFilter(QObject *watched, QEvent *event)
{
    // An application-wide filter can see one key release several times as it passes from widget to
    // parent. The first call clears m_hold, so the hold ends once.
    if (m_hold && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Shift || key == Qt::Key_Control)
            endOfHold();
    }
    // The event is passed on, so other widgets still get the key.
    return QObject::eventFilter(watched, event);
}

// Creates the items that are missing and returns true only when the outline is new, which tells
// redraw that it has no geometry yet.
bool InspectionAreaAddIn::createItems()
{
    if (!m_plot)
        return false;
    bool created = false;
    QCPLayer *layer = m_plot->layer(QString::fromLatin1(addInLayer));
    // Without a layer of that name the item stays on the layer the plot gave it.
    auto place = [layer](QCPLayerable *item) {
        if (layer)
            item->setLayer(layer);
    };
    if (!m_slice) {
        m_slice = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        m_slice->setName(QStringLiteral("Inspection Slice"));
        m_slice->setLineStyle(QCPCurve::lsLine);
        m_slice->setSelectable(QCP::stNone);
        place(m_slice);
    }
    if (!m_area) {
        m_area = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        m_area->setName(QStringLiteral("Inspection Area"));
        m_area->setLineStyle(QCPCurve::lsLine);
        m_area->setSelectable(QCP::stNone);
        place(m_area);
        created = true;
    }
    if (!m_arrow) {
        m_arrow = new QCPItemLine(m_plot);
        m_arrow->setSelectable(false);
        m_arrow->setHead(QCPLineEnding(QCPLineEnding::esFlatArrow, 8, 10));
        place(m_arrow);
    }
    if (!m_rotationMarker) {
        m_rotationMarker = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        m_rotationMarker->setName(QStringLiteral("Rotation Marker"));
        m_rotationMarker->setSelectable(QCP::stNone);
        // No line, as the curve consists of a single point that only carries the symbol.
        m_rotationMarker->setLineStyle(QCPCurve::lsNone);
        m_rotationMarker->setScatterStyle(QCPScatterStyle(rotationSymbol()));
        place(m_rotationMarker);
    }
    auto makeText = [this, &place](Qt::Alignment alignment) {
        auto *text = new QCPItemText(m_plot);
        text->setPositionAlignment(alignment);
        // Plot coordinates keep the text at its place in the data when the user pans or zooms.
        text->position->setType(QCPItemPosition::ptPlotCoords);
        text->setSelectable(false);
        place(text);
        return text;
    };
    if (!m_previewLabel1) {
        m_previewLabel1 = makeText(Qt::AlignLeft | Qt::AlignTop);
        m_previewLabel1->setText(QStringLiteral("FILTER PREVIEW"));
    }
    if (!m_previewLabel2) {
        m_previewLabel2 = makeText(Qt::AlignRight | Qt::AlignBottom);
        m_previewLabel2->setText(QStringLiteral("FILTER PREVIEW"));
    }
    if (!m_readout) {
        m_readout = makeText(Qt::AlignCenter);
        m_readout->setTextAlignment(Qt::AlignCenter);
        m_readout->setFont(QApplication::font());
    }
    return created;
}

void InspectionAreaAddIn::redraw(bool highlight, bool keepGeometry)
{
    const bool created = createItems();
    if (!m_area)
        return;
    QFont previewFont(QApplication::font().family(), 12);
    for (QCPItemText *label : { m_previewLabel1.data(), m_previewLabel2.data() }) {
        label->setFont(previewFont);
        label->setColor(m_color);
    }
    m_readout->setColor(m_color);
    m_slice->setPen(QPen(m_color, 2, Qt::DotLine));
    m_slice->setBrush(QColor(0, 0, 0, 20));
    m_arrow->setPen(QPen(m_color, 2, Qt::SolidLine));
    m_rotationMarker->setPen(QPen(m_color, highlight ? 8 : 4, Qt::SolidLine));
    m_rotationMarker->setBrush(Qt::NoBrush);

    // A new outline is filled even when the caller wants the geometry kept, since it would be
    // empty otherwise.
    if (!keepGeometry || created) {
        const Tvl::Math::PolyLine3D corners = m_current.areaOutline();
        if (corners.count() >= 4) {
            const Point3D c0 = corners.points()[0];
            const Point3D c2 = corners.points()[2];
            const Point3D c3 = corners.points()[3];
            // The arrow starts in the middle of the edge from corner 3 to corner 2 and is a tenth
            // of that edge long, at a right angle to it. For c3 = (0, 10) and c2 = (10, 10), e is
            // 10 and b is 90, so it runs from (5, 10) to (5, 11).
            const double e = std::hypot(c2.x - c3.x, c2.y - c3.y);
            const double b = Tvl::Math::vectorBearingDeg(c2.x - c3.x, c2.y - c3.y);
            const Point3D start = along(c3, e * 0.5, b);
            const Point3D end = along(start, e * 0.1, b - 90.0);
            m_arrow->start->setCoords(start.x, start.y);
            m_arrow->end->setCoords(end.x, end.y);
            m_previewLabel1->position->setCoords(c0.x, c0.y);
            m_previewLabel2->position->setCoords(c2.x, c2.y);
            m_previewLabel1->setRotation(m_current.heading());
            m_previewLabel2->setRotation(m_current.heading());
            m_previewLabel1->setVisible(m_showFilterPreview);
            m_previewLabel2->setVisible(m_showFilterPreview);
            const Tvl::Math::PlotXY outline = m_current.areaOutlineXY(true);
            m_area->setData(outline.x, outline.y);
            m_rotationMarker->setData(QVector<double>({ (c2.x + c3.x) / 2.0 }),
                QVector<double>({ (c2.y + c3.y) / 2.0 }));
        }
    }
    // Slice and readout follow the current area on every redraw, also when the other geometry is
    // kept.
    const Tvl::Math::PlotXY slice = m_current.sliceOutlineXY(true);
    m_slice->setData(slice.x, slice.y);
    m_area->setPen(QPen(m_color, highlight ? 8 : 4, Qt::SolidLine));
    if (highlight)
        m_area->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssCircle, m_color, Qt::gray, 16));
    else
        m_area->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));

    m_readout->position->setCoords(m_current.centreX(), m_current.centreY());
    if (highlight) {
        QString text = tr("W=") + QString::number(m_current.width(), 'f', 1) + QStringLiteral("\n")
            + tr("H=") + QString::number(m_current.length(), 'f', 1) + QStringLiteral("\n")
            + tr("Az=") + QString::number(m_current.heading(), 'f', 0) + QChar(0x00B0);
        if (m_hold)
            text += QStringLiteral("\n") + tr("Hold");
        m_readout->setText(text);
    }
    // setVisible reads this flag to show the marker and the readout, so it has to be set before
    // the call. It is cleared afterwards, and a later setVisible from outside shows the area
    // without them.
    m_highlight = highlight;
    setVisible(m_show);
    m_highlight = false;
}

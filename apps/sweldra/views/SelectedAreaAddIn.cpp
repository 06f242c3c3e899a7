/*
 * Shows one polygon with round handles on the plot and turns mouse actions into changes of
 * m_current, reported through OnAreaUpdated once finished. Moving the mouse sets m_hover and
 * m_currentIndex in hitTest(); press, drag and the right-click menu then work on what the last
 * hover found. m_backup holds the area as it was before a drag, for the comparison in finishDrag()
 * and for the label's place. redraw() creates the curve and label when they are missing. A
 * favourite area has no handles and cannot be hit.
 */
#include "views/SelectedAreaAddIn.h"

#include "gridtools/widgets/DiaInflateArea.h"
#include "view/TvlPlot.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QMenu>
#include <QMouseEvent>

#include <cfloat>

using Tvl::Math::Point3D;
using Tvl::Math::PolyLine3D;

namespace {
const char *const addInLayer = "AddInLayer";
}

SelectedAreaAddIn::SelectedAreaAddIn() = default;
SelectedAreaAddIn::~SelectedAreaAddIn() = default;

// The comparison is exact, without a tolerance: a ring counts as closed only when its last point
// repeats the first in x, y and z. A single point is not closed.
bool SelectedAreaAddIn::isClosed(const PolyLine3D &line)
{
    if (line.count() < 2)
        return false;
    const Point3D &a = line.points().front();
    const Point3D &b = line.points().back();
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// This is the mean of the vertices, not the centre of the surface. The closing point is left out
// so that it does not count twice: the closed square 0,0 10,0 10,10 0,10 gives 5,5, where counting
// it would give 4,4.
Point3D SelectedAreaAddIn::centroid(const PolyLine3D &line)
{
    size_t n = line.points().size();
    if (isClosed(line))
        --n;
    Point3D c;
    if (n == 0)
        return c;
    for (size_t i = 0; i < n; ++i) {
        c.x += line.points()[i].x;
        c.y += line.points()[i].y;
        c.z += line.points()[i].z;
    }
    return Point3D(c.x / n, c.y / n, c.z / n);
}

void SelectedAreaAddIn::SetSelectedArea(const sSelectedArea *pArea)
{
    if (pArea) {
        m_current = *pArea;
        m_backup = *pArea;
    }
    // With a null pointer the old area stays in m_current, but m_hasArea turns off hit testing and
    // hides the curve and label.
    m_hasArea = pArea != nullptr;
    redraw(true, true);
    // Visibility comes after redraw(), which may just have created the curve, and which creates
    // the label hidden.
    setVisible(m_hasArea);
}

void SelectedAreaAddIn::setAreaColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    // Before the first curve exists the colour is merely stored; redraw() applies it when it
    // creates the curve.
    if (m_curve)
        redraw(true, false);
}

void SelectedAreaAddIn::refresh()
{
    redraw(true, false);
}

// Drops the pointers without deleting anything, as the plot owns both objects. The next redraw()
// creates new ones.
void SelectedAreaAddIn::clear()
{
    m_curve = nullptr;
    m_label = nullptr;
}

void SelectedAreaAddIn::zoomTo(double margin)
{
    if (m_plot && m_curve && !m_curve->data()->isEmpty())
        m_plot->zoomToPlottable(m_curve, margin);
}

void SelectedAreaAddIn::centerOn()
{
    if (m_plot && m_curve && !m_curve->data()->isEmpty())
        m_plot->centerOnPlottable(m_curve);
}

void SelectedAreaAddIn::setVisible(bool visible)
{
    if (!m_curve || !m_plot)
        return;
    m_curve->setVisible(visible);
    if (m_label)
        m_label->setVisible(visible);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

QString SelectedAreaAddIn::labelText() const
{
    return m_label ? m_label->text() : QString();
}

bool SelectedAreaAddIn::handlesShown() const
{
    return m_curve && m_curve->scatterStyle().shape() != QCPScatterStyle::ssNone;
}

void SelectedAreaAddIn::redraw(bool showHandles, bool updateData)
{
    if (!m_plot)
        return;
    const bool handles = showHandles && !m_current.selected;
    QCPLayer *layer = m_plot->layer(QString::fromLatin1(addInLayer));
    if (!m_curve) {
        m_curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        m_curve->setLineStyle(QCPCurve::lsLine);
        m_curve->setSelectable(QCP::stNone);
        m_curve->setName(QStringLiteral("Selected Area"));
        if (layer)
            m_curve->setLayer(layer);
    }
    if (!m_label) {
        m_label = new QCPItemText(m_plot);
        m_label->setPositionAlignment(Qt::AlignCenter);
        m_label->position->setType(QCPItemPosition::ptPlotCoords);
        m_label->setText(QString());
        m_label->setSelectable(false);
        m_label->setTextAlignment(Qt::AlignCenter);
        m_label->setFont(QApplication::font());
        m_label->setColor(m_color);
        m_label->setVisible(false);
        if (layer)
            m_label->setLayer(layer);
    }
    const PolyLine3D &line = m_current.line;
    // Without updateData the curve keeps the points it has, and just the style and the label are
    // renewed.
    if (updateData) {
        QVector<double> x;
        QVector<double> y;
        for (const Point3D &p : line.points()) {
            x << p.x;
            y << p.y;
        }
        // An open polygon is closed for drawing only; m_current.line stays open.
        if (!line.points().empty() && !isClosed(line)) {
            x << line.points().front().x;
            y << line.points().front().y;
        }
        m_curve->setData(x, y);
    }
    m_curve->setPen(QPen(QBrush(m_color), 6, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    if (handles)
        m_curve->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssCircle, m_color, Qt::gray, 16));
    else
        m_curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
    // The label sits at the centre of m_backup, so it stands still during a drag and moves once
    // finishDrag() has renewed the backup.
    const Point3D c = centroid(m_backup.line);
    m_label->position->setCoords(c.x, c.y);
    m_label->setColor(m_color);
    // The closing point is not counted: a closed ring of 5 points reads as 4.
    const int vertices
        = static_cast<int>(line.points().size()) - (isClosed(line) ? 1 : 0);
    QString text = m_current.name + QStringLiteral("\n") + QString::number(vertices) + tr(" Points");
    if (m_current.selected)
        text += QStringLiteral("\n") + tr("Favorite");
    m_label->setText(text);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void SelectedAreaAddIn::hitTest(const QPoint &pos)
{
    if (!m_hasArea || m_current.selected || !m_plot) {
        m_hover = 0;
        m_currentIndex = -1;
        return;
    }
    const QPointF p = m_plot->pixelToCoord(QPointF(pos));
    // The 8 pixel reach is converted with the y axis scale and used for both directions. Pixels
    // count downwards, so the value is normally negative, which squaring removes: at 0.5 units per
    // pixel it is -4, and the limit 16.
    const double tolerance = m_plot->yAxis->pixelToCoord(8) - m_plot->yAxis->pixelToCoord(0);
    double best = tolerance * tolerance;
    int found = -1;
    const auto &points = m_current.line.points();
    for (size_t i = 0; i < points.size(); ++i) {
        const double dx = points[i].x - p.x();
        const double dy = points[i].y - p.y();
        const double d = dx * dx + dy * dy;
        // The strict comparison keeps the earlier of two equally near points, so on a closed ring
        // the first point is found and not its closing copy.
        if (d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    m_hover = found >= 0 ? 3 : 0;
    m_currentIndex = found;
    qDebug() << "Hit Test: Corner =  " << found;
}

void SelectedAreaAddIn::updateCursor(int hover)
{
    if (!m_plot)
        return;
    const Qt::CursorShape target = hover == 3 ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (m_plot->cursor().shape() == target)
        return;
    if (hover == 3)
        m_plot->setCursor(Qt::SizeAllCursor);
    else
        m_plot->setCursor(m_savedCursor);
}

// The press does no hit test of its own but relies on the hover state left by the last move.
void SelectedAreaAddIn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_hover == 0)
            return;
        m_dragging = true;
        // finishDrag() compares against this copy to see whether the area changed.
        m_backup = m_current;
        emit OnAreaReposition(false);
        event->accept();
    } else if (m_hover != 0) {
        event->accept();
    }
}

void SelectedAreaAddIn::mouseMoveEvent(QMouseEvent *event)
{
    // A move without any button during a drag means the release was never received, so the drag is
    // ended here before hovering resumes.
    if (m_dragging && event->buttons() == Qt::NoButton)
        finishDrag();
    if (!m_dragging) {
        if (event->buttons() != Qt::NoButton)
            return;
        const int before = m_hover;
        hitTest(event->pos());
        if (m_hover != before) {
            // The cursor is saved only when hovering starts; saving it between two vertices would
            // store the hover cursor itself.
            if (before == 0 && m_plot)
                m_savedCursor = m_plot->cursor().shape();
            updateCursor(m_hover);
        }
        return;
    }
    // hitTest() does not run during a drag, so the index stays on the grabbed vertex even when the
    // mouse passes another one.
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_current.line.count())) {
        const QPointF p = m_plot->pixelToCoord(QPointF(event->pos()));
        Point3D &vertex = m_current.line.points()[static_cast<size_t>(m_currentIndex)];
        vertex.x = p.x();
        vertex.y = p.y();
        redraw(true, true);
    }
}

bool SelectedAreaAddIn::finishDrag()
{
    if (!m_dragging)
        return false;
    // Cleared before the signals go out, so a nested call returns false and reports nothing twice.
    m_dragging = false;
    // Shifting one vertex shifts the mean too, by 1 for a shift of 4 among 4 vertices, so equal
    // centres are taken as no change.
    const Point3D a = centroid(m_current.line);
    const Point3D b = centroid(m_backup.line);
    if (a.x != b.x || a.y != b.y || a.z != b.z)
        emit OnAreaUpdated(m_current);
    else
        m_current = m_backup;
    emit OnAreaReposition(true);
    // Taken after both signals, so an area set by a directly connected receiver is the one kept.
    m_backup = m_current;
    redraw(true, false);
    return true;
}

void SelectedAreaAddIn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        if (finishDrag())
            event->accept();
        return;
    }
    if (event->button() != Qt::RightButton || m_hover != 3 || !m_plot)
        return;
    QMenu menu(m_plot);
    QAction *title = menu.addAction(
        tr("Edit:") + m_current.name + QStringLiteral("[%1]").arg(m_currentIndex + 1));
    QFont bold = title->font();
    bold.setWeight(75);
    title->setFont(bold);
    title->setEnabled(false);
    menu.addSeparator();
    if (m_current.line.count() > 3) {
        QAction *remove = menu.addAction(tr("Remove this point"), this,
            &SelectedAreaAddIn::RemoveCurrentPoint);
        // The index travels with the action, so the slot does not depend on m_currentIndex, which
        // later mouse moves can change.
        remove->setProperty("point", m_currentIndex);
    }
    QAction *insert = menu.addAction(
        tr("Insert point after this point"), this, &SelectedAreaAddIn::InsertPoint);
    insert->setProperty("point", m_currentIndex);
    menu.addSeparator();
    QAction *favorite = menu.addAction(tr("Make Favorite"), this, &SelectedAreaAddIn::MakeFavorite);
    favorite->setProperty("point", m_currentIndex);
    menu.addSeparator();
    menu.addAction(tr("Edit Points..."), this, &SelectedAreaAddIn::EditArea);
    // Hovering is reset before the menu opens its own event loop, so the next move starts from no
    // hover and saves the cursor anew.
    m_hover = 0;
    if (m_plot->cursor().shape() != Qt::ArrowCursor)
        m_plot->setCursor(m_savedCursor);
    event->accept();
    menu.exec(event->globalPos());
}

// A direct call has no sender and yields -1, which the range checks in removePoint() and
// insertPointAfter() reject. Actions must carry the property, as a missing one reads as 0.
int SelectedAreaAddIn::senderIndex() const
{
    const QObject *action = sender();
    return action ? action->property("point").toInt() : -1;
}

void SelectedAreaAddIn::RemoveCurrentPoint()
{
    removePoint(senderIndex());
}

void SelectedAreaAddIn::InsertPoint()
{
    insertPointAfter(senderIndex());
}

void SelectedAreaAddIn::removePoint(int index)
{
    auto &points = m_current.line.points();
    if (index < 0 || index >= static_cast<int>(points.size()))
        return;
    // Both copies of the shared end point have to go, then the new first point closes the ring:
    // removing index 0 from A B C D A leaves B C D B.
    if (isClosed(m_current.line) && (index == 0 || index == static_cast<int>(points.size()) - 1)) {
        points.erase(points.begin());
        points.pop_back();
        if (!points.empty())
            points.push_back(points.front());
    } else {
        points.erase(points.begin() + index);
    }
    redraw(true, true);
    emit OnAreaUpdated(m_current);
}

void SelectedAreaAddIn::insertPointAfter(int index)
{
    auto &points = m_current.line.points();
    if (index < 0 || index >= static_cast<int>(points.size()))
        return;
    const Point3D &a = points[static_cast<size_t>(index)];
    // The modulo joins the last point of an open polygon to the first, so a point can also be
    // added on the closing edge.
    const Point3D &b = points[(static_cast<size_t>(index) + 1) % points.size()];
    // Computed before the insertion, which can invalidate a and b. Between 0,0 and 10,4 the new
    // point is 5,2.
    const Point3D mid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    points.insert(points.begin() + index + 1, mid);
    redraw(true, true);
    emit OnAreaUpdated(m_current);
}

void SelectedAreaAddIn::EditArea()
{
    DiaInflateArea dialog(m_current, m_plot ? m_plot->parentWidget() : nullptr);
    if (dialog.exec() != QDialog::Accepted || dialog.method() != 4)
        return;
    m_current.line = dialog.editedPolygon();
    redraw(true, true);
    emit OnAreaUpdated(m_current);
}

void SelectedAreaAddIn::MakeFavorite()
{
    // From here on hitTest() finds no vertex, and the next redraw() drops the handles and adds the
    // favourite line to the label.
    m_current.selected = true;
    emit OnAreaUpdated(m_current);
}

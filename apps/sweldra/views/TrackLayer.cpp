/*
 * Draws the project's tracks with a start marker each, and direction arrows along the selected
 * one. rebuild() recreates the curves, selectTrack() sets the selection on them, and
 * updateDirectionArrows() replaces the arrows whenever the selection or the view port changes. The
 * selection lives in the curves themselves and is read back by selectedInfo(), so refresh() must
 * save the id before rebuilding. m_tracks and m_markers run in parallel: the same index means the
 * same track.
 */
#include "views/TrackLayer.h"

#include "math/StationedLine.h"
#include "project/ProjectManagement.h"
#include "view/LayerKindRegistry.h"
#include "view/LineDirectionDrawing.h"
#include "view/PlotRemoval.h"

#include <QMouseEvent>

namespace {

const char *const interpolatedFile = "InterpolatedPoints.SW.tvlres";

QPen trackPen(const QColor &color, int width, Qt::PenStyle style)
{
    return QPen(QBrush(color), width, style);
}

} // namespace

TrackLayer::TrackLayer(ProjectManagement *project, QObject *parent)
    : Tvl::ViewLayers::QCustomPlotLayer(parent)
    , m_project(project)
{
    // The layer starts with the defaults of m_settings, in the same map form that settings()
    // returns.
    Tvl::View::LayerSettings own;
    own.Type = 12;
    own.Visible = true;
    own.properties = m_settings.toVariantMap();
    setLayerSettings(own);
    // The map furniture draws the grid lines.
    setGridVisible(false);
}

void TrackLayer::applySettings(const QVariantMap &settings)
{
    m_settings.fromVariantMap(settings);
}

QVariantMap TrackLayer::settings() const
{
    return m_settings.toVariantMap();
}

void TrackLayer::rebuild()
{
    // This deletes the curves behind all three lists, so the lists must be emptied with it, even
    // when the layer is hidden and nothing new is drawn.
    Tvl::View::removeAllPlottables(m_plot);
    m_tracks.clear();
    m_markers.clear();
    m_arrows.clear();
    if (!isVisible() || !m_project)
        return;
    // A track whose id equals the index key of the interpolated points file is not drawn; 0 means
    // the index has no such file.
    int32_t skip = 0;
    const Tvl::Sp::Index &index = m_project->getIndex();
    const auto interpolated = index.findFileByName(QString::fromLatin1(interpolatedFile));
    if (interpolated != index.end())
        skip = interpolated->first;
    for (const auto &entry : m_project->tracks()) {
        const TrackInfo &track = entry.second;
        // The start marker reads the first point, so tracks without points are passed over.
        if (track.line.count() == 0)
            continue;
        if (!track.enabled && !m_settings.drawDisabledTracks)
            continue;
        if (skip != 0 && entry.first == skip)
            continue;
        auto *curve = new QCPCurve(m_plot.xAxis, m_plot.yAxis);
        QVector<double> x;
        QVector<double> y;
        for (const Tvl::Math::Point3D &p : track.line.points()) {
            x << p.x;
            y << p.y;
        }
        curve->setData(x, y);
        curve->setProperty("TVL_ID", entry.first);
        // 1 marks an enabled track and 2 a disabled one; selectedTrackId() and selectTrack() rely
        // on these values.
        curve->setProperty("TVL_TYPE", track.enabled ? 1 : 2);
        curve->setPen(trackPen(m_settings.trackColor, m_settings.trackPenWidth,
            track.enabled ? Qt::SolidLine : Qt::DotLine));
        curve->setSelectable(QCP::stWhole);
        curve->selectionDecorator()->setPen(trackPen(
            m_settings.selectedTrackColor, m_settings.selectedTrackPenWidth, Qt::DashLine));
        curve->setName(track.name);

        auto *start = new QCPGraph(m_plot.xAxis, m_plot.yAxis);
        start->setData(QVector<double>({ x.front() }), QVector<double>({ y.front() }));
        start->setPen(trackPen(m_settings.trackColor, m_settings.trackPenWidth, Qt::SolidLine));
        start->selectionDecorator()->setPen(trackPen(
            m_settings.selectedTrackColor, m_settings.selectedTrackPenWidth, Qt::SolidLine));
        // Clicks near the start pass through the marker to the track's own curve.
        start->setSelectable(QCP::stNone);
        start->setLineStyle(QCPGraph::lsNone);
        // The circle grows with the pen, so that it stays visible on thick tracks: width 3 gives a
        // size of 11.
        start->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssCircle, 2 * m_settings.trackPenWidth + 5));
        m_tracks << curve;
        m_markers << start;
    }
}

// Returns null for a curve that is not in m_tracks. The cast is needed for the lookup alone, since
// the list holds non-const pointers.
QCPAbstractPlottable *TrackLayer::startMarkerOf(const QCPCurve *track) const
{
    const int i = m_tracks.indexOf(const_cast<QCPCurve *>(track));
    return i >= 0 && i < m_markers.size() ? m_markers.at(i) : nullptr;
}

void TrackLayer::refresh()
{
    const Selection selected = selectedInfo();
    rebuild();
    selectTrack(selected.id, false);
    updateDirectionArrows(selected.id, m_viewPort);
    QCustomPlotLayer::refresh();
}

// The arrows depend on the visible area and the screen size, so they are renewed only when one of
// these differs from the view port they were last drawn for.
bool TrackLayer::updateViewPort(const Tvl::Util::ViewPortInfo &viewPort)
{
    if (viewPort.area() != m_arrowViewPort.area()
        || viewPort.screenSize() != m_arrowViewPort.screenSize())
        updateDirectionArrows(selectedInfo().id, viewPort);
    return QCustomPlotLayer::updateViewPort(viewPort);
}

TrackLayer::Selection TrackLayer::selectedInfo() const
{
    Selection selection;
    for (QCPCurve *curve : m_tracks) {
        if (!curve->selected())
            continue;
        const QVariant id = curve->property("TVL_ID");
        const QVariant type = curve->property("TVL_TYPE");
        if (!id.isValid() || !type.isValid())
            continue;
        selection.id = id.toInt();
        selection.type = type.toInt();
        selection.name = curve->name();
        break;
    }
    return selection;
}

// Returns -1 when nothing is selected, and also for a disabled track unless the caller asks for
// those.
int TrackLayer::selectedTrackId(bool includeDisabled) const
{
    const Selection selection = selectedInfo();
    if (selection.id < 0 || (selection.type == 2 && !includeDisabled))
        return -1;
    return selection.id;
}

// At most one track is selected at a time, so the first loop can stop at the first hit. An id of 0
// or less clears the selection and removes the arrows.
void TrackLayer::selectTrack(int id, bool replot)
{
    for (QCPCurve *curve : m_tracks) {
        if (curve->selected()) {
            curve->setSelection(QCPDataSelection());
            break;
        }
    }
    if (id > 0) {
        for (QCPCurve *curve : m_tracks) {
            const int type = curve->property("TVL_TYPE").toInt();
            if ((type == 1 || type == 2) && curve->property("TVL_ID").toInt() == id) {
                curve->setSelection(QCPDataSelection(curve->data()->dataRange()));
                updateDirectionArrows(id, m_viewPort);
                if (replot)
                    QCustomPlotLayer::updateViewPort(m_viewPort);
                return;
            }
        }
        return;
    }
    updateDirectionArrows(id, m_viewPort);
    if (replot)
        QCustomPlotLayer::updateViewPort(m_viewPort);
}

void TrackLayer::updateDirectionArrows(int id, const Tvl::Util::ViewPortInfo &viewPort)
{
    // removePlottable() also deletes the arrow, so the list has to be cleared before any return
    // below.
    for (QCPCurve *arrow : m_arrows)
        m_plot.removePlottable(arrow);
    m_arrows.clear();
    if (!m_settings.drawDirectionArrows || !m_project || id <= 0)
        return;
    const auto track = m_project->getTrack(id);
    // A direction needs at least two points.
    if (!track.second || track.second->count() < 2)
        return;
    if (!m_settings.drawDisabledTracks && !track.first)
        return;
    Tvl::Math::StationedLine line(*track.second);
    Tvl::View::LineDirectionDrawing arrows(&m_plot, &viewPort);
    m_arrows = arrows.draw(
        line, false, m_settings.selectedTrackColor, m_settings.selectedTrackPenWidth, 4);
    // Remembered for the comparison in updateViewPort().
    m_arrowViewPort = viewPort;
}

void TrackLayer::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->pos();
}

void TrackLayer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The distance is |dx| + |dy|; beyond 5 pixels the gesture counts as a drag and leaves the
    // selection alone.
    if ((event->pos() - m_pressPosition).manhattanLength() > 5)
        return;
    const QPointF world = pixelToCoord(event->pos());
    const QPointF onPlot(
        m_plot.xAxis->coordToPixel(world.x()), m_plot.yAxis->coordToPixel(world.y()));
    // These values stand when no track is hit: selectTrack() then clears the selection, and the
    // signal reports type 0, an empty name and id -1.
    int type = 0;
    int id = -1;
    QString name;
    if (auto *curve = qobject_cast<QCPCurve *>(m_plot.plottableAt(onPlot, true))) {
        // The direction arrows are curves in the same plot, so the type alone does not prove that
        // a track was hit.
        if (m_tracks.contains(curve)) {
            type = curve->property("TVL_TYPE").toInt();
            id = curve->property("TVL_ID").toInt();
            name = curve->name();
        }
    }
    if (id == selectedInfo().id)
        return;
    selectTrack(id, true);
    event->accept();
    emit onSelectionChanged(type, name, id);
}

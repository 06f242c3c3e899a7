/*
 * Draws the project's planned lines into the layer's plot and lets a left click choose one.
 * refresh() remembers the selected id, rebuild() deletes and recreates everything from the
 * project, and selectLine() puts selection and visibility back on the new objects. The selection
 * is stored nowhere but in the plot, where selectedInfo() reads it. The dynamic properties TVL_ID,
 * TVL_ENABLED, TVL_BOX and TVL_RUN tie curves and labels to their line and tell the parts apart.
 * While the project fixes a line, rebuild() sets the selection itself and later changes are
 * refused.
 */
#include "views/LinePlanningLayerSW.h"

#include "math/StationedLine.h"
#include "project/ProjectManagement.h"
#include "view/PlotRemoval.h"

#include <QMouseEvent>

#include <cmath>

namespace {

const char *const interpolatedFile = "InterpolatedPoints.SW.tvlres";

// The bearing is in degrees clockwise from the positive y axis, hence sine for x and cosine for y:
// distance 100 at bearing 90 adds 100 to x and practically nothing to y.
Tvl::Math::Point3D offsetAlong(const Tvl::Math::Point3D &p, double distance, double bearing)
{
    const double r = bearing * M_PI / 180.0;
    return Tvl::Math::Point3D(p.x + distance * std::sin(r), p.y + distance * std::cos(r), p.z);
}

// The plot owns the new curve, so callers must not delete it. A QCPCurve joins its points in the
// order given, while a QCPGraph would sort them by x and spoil a line that runs back on itself.
QCPCurve *curveOf(QCustomPlot &plot, const Tvl::Math::PolyLine3D &line)
{
    auto *curve = new QCPCurve(plot.xAxis, plot.yAxis);
    QVector<double> x;
    QVector<double> y;
    for (const Tvl::Math::Point3D &p : line.points()) {
        x << p.x;
        y << p.y;
    }
    curve->setData(x, y);
    return curve;
}

} // namespace

LinePlanningLayerSW::LinePlanningLayerSW(ProjectManagement *project, QObject *parent)
    : Tvl::ViewLayers::QCustomPlotLayer(parent)
    , m_project(project)
{
    Tvl::View::LayerSettings own;
    own.Type = 7;
    own.Visible = true;
    own.properties = m_colors.toSettings();
    setLayerSettings(own);
    setGridVisible(false);
}

void LinePlanningLayerSW::applySettings(const QVariantMap &settings)
{
    m_colors.fromSettings(settings);
}

QVariantMap LinePlanningLayerSW::settings() const
{
    return m_colors.toSettings();
}

bool LinePlanningLayerSW::lineIsFixed() const
{
    return m_project && m_project->projectSettings().plannedLineSelectedId != 0;
}

double LinePlanningLayerSW::labelRotation(double heading)
{
    double h = std::fmod(heading, 360.0);
    // fmod keeps the sign of its argument, so -90 arrives here as -90 and is lifted to 270.
    if (h < 0.0)
        h += 360.0;
    // Headings above 180 are flipped by half a turn, which keeps the result between -90 and 90:
    // heading 90 gives 0, 180 gives 90, 200 gives -70.
    return h <= 180.0 ? h - 90.0 : h - 270.0;
}

void LinePlanningLayerSW::refresh()
{
    // The selection has to be read before rebuild() deletes the curves that hold it.
    const Selection selected = selectedInfo();
    rebuild();
    selectLine(selected.id, false);
    QCustomPlotLayer::refresh();
}

void LinePlanningLayerSW::rebuild()
{
    // Clearing comes before the visibility check, so a hidden layer or a plannedLineMode of 0
    // leaves an empty plot instead of the previous lines.
    Tvl::View::removeAllPlottables(m_plot);
    Tvl::View::removeAllItems(m_plot);
    if (!isVisible() || !m_project || m_project->projectSettings().plannedLineMode == 0)
        return;
    // A line whose id equals the index key of the interpolated points file is left out; 0 means
    // the index has no such file.
    int32_t skip = 0;
    const Tvl::Sp::Index &index = m_project->getIndex();
    const auto interpolated = index.findFileByName(QString::fromLatin1(interpolatedFile));
    if (interpolated != index.end())
        skip = interpolated->first;
    const bool fixed = lineIsFixed();
    const QPen other(QBrush(m_colors.otherLinesColor), m_colors.otherLinesWidth);
    const QPen main(QBrush(m_colors.mainLineColor), m_colors.mainLineWidth);
    const Tvl::Planning::PlannedLineList lines = m_project->plannedLines().linesToDraw();
    for (int32_t i = 0; i < lines.count(); ++i) {
        const Tvl::Planning::PlannedLine &line = *lines.lineAt(i);
        const Tvl::Math::PolyLine3D vertices = line.geometry().toPolyLine(false);
        // The first vertex is read without a check further down, so a line without vertices must
        // be dropped here.
        if (vertices.count() == 0 || (skip != 0 && line.id() == skip))
            continue;
        const QVariant id(line.id());
        // The plotting library drops the selection of what it cannot select, so a fixed line
        // stays selectable for it and clicks are refused instead.
        auto take = [fixed](QCPAbstractPlottable *plottable) {
            // This has to precede the selection, because the library cuts a selection down to what
            // the selectable type allows. The range up to 1 << 30 covers the curve without asking
            // for its point count.
            plottable->setSelectable(QCP::stWhole);
            if (fixed)
                plottable->setSelection(QCPDataSelection(QCPDataRange(0, 1 << 30)));
        };

        QCPCurve *curve = curveOf(m_plot, vertices);
        QPen pen = other;
        pen.setStyle(line.isEnabled() ? Qt::SolidLine : Qt::DotLine);
        curve->setPen(pen);
        curve->selectionDecorator()->setPen(main);
        curve->setName(line.name());
        curve->setProperty("TVL_ID", id);
        curve->setProperty("TVL_ENABLED", line.isEnabled());
        take(curve);

        // The start mark is a curve of one point, drawn as a circle. It carries the same TVL_ID,
        // so selectLine() highlights it together with the line.
        Tvl::Math::PolyLine3D first;
        first.addPoint(vertices.points().front());
        QCPCurve *start = curveOf(m_plot, first);
        start->setPen(other);
        start->selectionDecorator()->setPen(main);
        start->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 7));
        start->setProperty("TVL_ID", id);
        start->setProperty("TVL_ENABLED", line.isEnabled());
        take(start);

        if (m_colors.showMainLineLabel) {
            auto *label = new QCPItemText(&m_plot);
            label->setText(QStringLiteral(" ") + line.name());
            label->position->setType(QCPItemPosition::ptPlotCoords);
            label->position->setCoords(vertices.points().front().x, vertices.points().front().y);
            label->setPositionAlignment(Qt::AlignTop | Qt::AlignHCenter);
            label->setColor(m_colors.otherLinesColor);
            label->setSelectedColor(m_colors.mainLineColor);
            label->setPen(Qt::NoPen);
            label->setBrush(Qt::NoBrush);
            label->setPadding(QMargins(2, 0, 2, 0));
            QFont font = label->font();
            font.setPointSize(m_colors.otherLinesLabelFontHeight);
            label->setFont(font);
            font.setPointSize(m_colors.mainLineLabelFontHeight);
            label->setSelectedFont(font);
            label->setRotation(labelRotation(line.geometry().firstBearing()));
            label->setProperty("TVL_ID", id);
            // selectLine() passes over items that are not selectable. For a fixed line it returns
            // early, so the label's selected state is set here.
            label->setSelectable(true);
            label->setSelected(fixed);
        }
        QPen dashed = other;
        dashed.setStyle(Qt::DashLine);
        if (m_colors.showOffTrackBox && vertices.count() >= 2) {
            Tvl::Math::PolyLine3D box = vertices.corridorPolygon(2.0 * m_colors.maxOffTrack, 0, 0);
            box.removeCollinearPoints(1e-10);
            QCPCurve *boxCurve = curveOf(m_plot, box);
            boxCurve->setPen(dashed);
            // stNone keeps the box out of clicks and out of selectedInfo(); TVL_BOX lets
            // selectLine() give it its own visibility switch.
            boxCurve->setSelectable(QCP::stNone);
            boxCurve->setProperty("TVL_ID", id);
            boxCurve->setProperty("TVL_BOX", true);
        }
        if (m_colors.showRunInOut && !line.geometry().segments().empty()) {
            const auto &segments = line.geometry().segments();
            // Segment bearings are in radians, offsetAlong() takes degrees. The run-in is laid out
            // backwards from the first vertex: with a first bearing of 90 it lies at 270, on the
            // side of smaller x, and leads into the line.
            const double firstBearing = segments.front().bearing * 180.0 / M_PI;
            const double lastBearing = segments.back().bearing * 180.0 / M_PI;
            const Tvl::Math::Point3D a = vertices.points().front();
            const Tvl::Math::Point3D b = vertices.points().back();
            Tvl::Math::PolyLine3D runIn;
            runIn.addPoint(offsetAlong(a, m_colors.runInOutLength, firstBearing + 180.0));
            runIn.addPoint(a);
            Tvl::Math::PolyLine3D runOut;
            runOut.addPoint(b);
            runOut.addPoint(offsetAlong(b, m_colors.runInOutLength, lastBearing));
            for (const Tvl::Math::PolyLine3D &run : { runIn, runOut }) {
                QCPCurve *runCurve = curveOf(m_plot, run);
                runCurve->setPen(dashed);
                runCurve->setSelectable(QCP::stNone);
                runCurve->setProperty("TVL_ID", id);
                runCurve->setProperty("TVL_RUN", true);
            }
        }
    }
}

// The first selected plottable with an id decides. rebuild() adds a line's curve ahead of its
// start mark, so the name is taken from the curve, which is the one that has it. With nothing
// selected the id stays -1.
LinePlanningLayerSW::Selection LinePlanningLayerSW::selectedInfo() const
{
    Selection selection;
    for (int i = 0; i < m_plot.plottableCount(); ++i) {
        const QCPAbstractPlottable *plottable = const_cast<QCustomPlot &>(m_plot).plottable(i);
        if (!plottable->selected() || !plottable->property("TVL_ID").isValid())
            continue;
        selection.id = plottable->property("TVL_ID").toInt();
        selection.enabled = plottable->property("TVL_ENABLED").toBool();
        selection.name = plottable->name();
        break;
    }
    return selection;
}

// Works in two passes: everything is first deselected and shown or hidden as one of the other
// lines, then the parts of the given line are lifted out of that state. An id of 0 or less ends
// after the first pass, with nothing selected.
void LinePlanningLayerSW::selectLine(int id, bool replot)
{
    if (lineIsFixed())
        return;
    for (int i = 0; i < m_plot.plottableCount(); ++i) {
        QCPAbstractPlottable *plottable = m_plot.plottable(i);
        plottable->setSelection(QCPDataSelection());
        plottable->setVisible(m_colors.showOtherLines);
    }
    for (int i = 0; i < m_plot.itemCount(); ++i) {
        QCPAbstractItem *item = m_plot.item(i);
        item->setSelected(false);
        item->setVisible(m_colors.showOtherLines && m_colors.showOtherLabels);
    }
    if (id > 0) {
        for (int i = 0; i < m_plot.plottableCount(); ++i) {
            QCPAbstractPlottable *plottable = m_plot.plottable(i);
            if (plottable->property("TVL_ID").toInt() != id)
                continue;
            if (plottable->property("TVL_RUN").toBool()) {
                plottable->setVisible(m_colors.showRunInOut);
            } else if (plottable->property("TVL_BOX").toBool()) {
                plottable->setVisible(m_colors.showOffTrackBox);
            } else {
                // The chosen line and its start mark are shown even when showOtherLines is off.
                plottable->setSelection(QCPDataSelection(QCPDataRange(0, 1 << 30)));
                plottable->setVisible(true);
            }
        }
        for (int i = 0; i < m_plot.itemCount(); ++i) {
            QCPAbstractItem *item = m_plot.item(i);
            if (item->selectable() && item->property("TVL_ID").toInt() == id) {
                item->setSelected(true);
                item->setVisible(m_colors.showMainLineLabel);
            }
        }
    }
    if (replot)
        QCustomPlotLayer::updateViewPort(m_viewPort);
}

void LinePlanningLayerSW::mousePressEvent(QMouseEvent *event)
{
    m_pressPosition = event->pos();
}

void LinePlanningLayerSW::mouseReleaseEvent(QMouseEvent *event)
{
    // The distance is |dx| + |dy|, so a release 3 and 2 pixels away still counts as a click, while
    // 3 and 3 is taken as a drag.
    if (event->button() != Qt::LeftButton || lineIsFixed()
        || (event->pos() - m_pressPosition).manhattanLength() > 5)
        return;
    const QPointF world = pixelToCoord(event->pos());
    const QPointF onPlot(
        m_plot.xAxis->coordToPixel(world.x()), m_plot.yAxis->coordToPixel(world.y()));
    auto *curve = qobject_cast<QCPCurve *>(m_plot.plottableAt(onPlot, true));
    // A click on empty ground keeps the present selection.
    if (!curve || !curve->property("TVL_ID").isValid())
        return;
    const int id = curve->property("TVL_ID").toInt();
    if (id == selectedInfo().id)
        return;
    // selectLine() restyles the curves but deletes none, so curve can still be read for the
    // signal.
    selectLine(id, true);
    event->accept();
    emit onSelectionChanged(curve->property("TVL_ENABLED").toBool() ? 1 : 0, curve->name(), id);
}

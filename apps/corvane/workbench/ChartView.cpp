/*
 * Draws a calibration project as a plan view and reports the grid cell under the cursor.
 * setProjectData attaches the project and creates the layers; refresh then applies the display
 * settings and redraws the parts its flags ask for. The grid layer's view properties hold the
 * active attribute, and the colour scale and the stored settings are read back from there, so the
 * layer has to be updated first. Menu choices travel the other way, from the view into the
 * project's display settings.
 */
#include "workbench/ChartView.h"

#include "project/BeamContainerIterator.h"
#include "project/LinePair.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"
#include "workbench/LineColors.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/ToolCellFinder.h"
#include "grid/tools/ToolMinMaxFinder.h"
#include "grid/tools/ToolOverallStatistics.h"
#include "grid/updaters/GridUpdater.h"
#include "grid/widgets/ImageIcons.h"
#include "math/Bearings.h"
#include "mbecalc/ping/PingRecord.h"
#include "view/QCustomPlotMarker.h"
#include "viewlayers/GridViewLayer.h"
#include "viewlayers/WMSLayer.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>

#include <limits>

namespace {

const QString trackName = QStringLiteral("track");
const QString boxName = QStringLiteral("box");
// Dynamic property that carries the attribute number on a menu action. onShowGridAttribute also
// uses its presence to tell attribute entries from the other actions.
const char *attributeProperty = "attribute";

struct AttributeEntry
{
    int attribute;
    const char *text;
    int icon;
};

// Menu order.
constexpr AttributeEntry attributeMenu[] = { { 1, QT_TRANSLATE_NOOP("ChartView", "Mean"), 2 },
    { 3, QT_TRANSLATE_NOOP("ChartView", "Shallowest"), 1 }, { 2, QT_TRANSLATE_NOOP("ChartView", "Deepest"), 3 },
    { 5, QT_TRANSLATE_NOOP("ChartView", "95% Confidence"), 5 }, { 6, QT_TRANSLATE_NOOP("ChartView", "Count"), 7 },
    { 7, QT_TRANSLATE_NOOP("ChartView", "Reject Count"), 8 }, { 12, QT_TRANSLATE_NOOP("ChartView", "Intensity"), 14 } };

// True for the attributes whose value range cachedRange searches in the grid. The menu's others,
// 5, 6 and 7, get no searched range.
bool hasCachedRange(int attribute)
{
    return attribute == 1 || attribute == 2 || attribute == 3 || attribute == 12;
}

QPen outlinePen(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

ChartView::ChartView(QWidget *parent)
    : View2D(parent)
{
    setObjectName(QStringLiteral("ChartView"));
    setInteractionMode(2, 5);
    primaryTool().setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    secondaryTool().setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    m_colorMaps.addBuiltInColorMaps();
    m_colorMaps.insert(Tvl::View::ColorMap());
    setBackgroundColor(QColor(240, 240, 240));
    setAxisColors(Qt::black, QColor(160, 160, 160));
    // The base signal OnMouseMove and this class's onMouseMove differ only in the case of one
    // letter. The base one brings a bare position to onMouseMoveHandler, which emits the other
    // with the cell's statistics added.
    connect(this, &View2D::OnMouseMove, this, &ChartView::onMouseMoveHandler);
    connect(this, &View2D::OnRightMouseButtonUp, this, &ChartView::onRightMouseButtonUpHandler);
    connect(this, &View2D::OnAreaSelectionChanged, this, &ChartView::onAreaSelectionChanged);
    const auto marker = [this](int type, int size, int width) {
        // Children of the view.
        auto *m = new Tvl::View::QCustomPlotMarker(this);
        m->attachTo(this);
        m->setType(type, size);
        m->setPen(QPen(Qt::black, width));
        m->hideMarker();
        return m;
    };
    m_profileMarker = marker(Tvl::View::QCustomPlotMarker::Segment, 0, 4);
    m_sliceMarker = marker(Tvl::View::QCustomPlotMarker::Diamond, 12, 4);
    m_forcedRollMarker = marker(Tvl::View::QCustomPlotMarker::Segment, 0, 7);
}

ChartView::~ChartView() = default;

QString ChartView::attributeLabel(int attribute)
{
    for (const AttributeEntry &entry : attributeMenu) {
        if (entry.attribute == attribute)
            return tr(entry.text);
    }
    return attribute == 4 ? tr("Span") : tr("??");
}

double ChartView::averageError(const ProjectData &project, const std::set<int32_t> &heads)
{
    // Pairs are gathered into one list so that averagePairError weighs them together rather than
    // head by head. Heads are matched by observationId, not by transducerId.
    std::vector<sLinePair> pairs;
    for (const auto &t : project.transducers) {
        if (heads.empty() || heads.count(t->observationId))
            pairs.insert(pairs.end(), t->pairs.begin(), t->pairs.end());
    }
    return averagePairError(pairs);
}

// refresh does nothing until this has run with a project. With a null project the map layer and
// the colour scale are still made, while the grid layer waits because it is built on a project's
// grid.
void ChartView::setProjectData(ProjectData *project)
{
    m_project = project;
    if (!m_mapLayer) {
        // The plot owns its layers.
        m_mapLayer = new Tvl::ViewLayers::WMSLayer(this);
        addLayer(m_mapLayer);
    }
    if (!m_gridLayer && m_project) {
        m_gridLayer = new Tvl::ViewLayers::GridViewLayer(&m_project->grid, this);
        addLayer(m_gridLayer);
    }
    if (!m_colorScale) {
        m_colorScale = new QCPColorScale(this);
        plotLayout()->addElement(0, 1, m_colorScale);
        m_colorScale->setType(QCPAxis::atRight);
        m_colorScale->setRangeDrag(false);
        m_colorScale->setRangeZoom(false);
        auto *margins = new QCPMarginGroup(this);
        axisRect()->setMarginGroup(QCP::msTop | QCP::msBottom, margins);
        m_colorScale->setMarginGroup(QCP::msTop | QCP::msBottom, margins);
    }
}

// Just stores the set. The grid keeps its old content until a refresh with the rebuild flag,
// whereas the average error follows the new set from the next mouse move.
bool ChartView::setHeadFilter(const std::set<int32_t> &heads)
{
    if (heads == m_headFilter)
        return false;
    m_headFilter = heads;
    return true;
}

void ChartView::refresh(int32_t transducerId, int combiIndex, bool redrawTracks, bool rebuild,
    bool outlines, bool zoom)
{
    if (!m_project)
        return;
    // Comes first because later steps rely on it: drawTracks gives new curves the visibility read
    // here, and rebuildGrid carries over the cell size set here.
    applyDisplaySettings();
    if (redrawTracks) {
        // clearPlottables deletes the curves of both kinds, so both lists are emptied with it.
        // Otherwise they would keep dangling pointers for later loops over the curves.
        if (outlines) {
            clearPlottables();
            m_tracks.clear();
            m_outlines.clear();
        }
        drawTracks(transducerId);
    }
    if (rebuild)
        rebuildGrid();
    if (outlines)
        drawOutlines(transducerId, combiIndex);
    if (zoom)
        zoomAllWithMargin(0.0);
    else
        replot();
    emitOverallFigures();
}

void ChartView::applyDisplaySettings()
{
    const DisplaySettings &display = m_project->projectFile.displaySettings;
    Tvl::Grid::Grid &grid = m_project->grid;
    // A new cell size clears the grid, and in this class only rebuildGrid adds points. A caller
    // that has changed the cell size therefore needs the rebuild flag as well.
    if (grid.cellSize() != display.CellSize) {
        grid.clear(false);
        grid.setCellSizeIfUnset(display.CellSize);
    }
    m_mapLayer->setCrs(Tvl::Math::CRSDef(m_project->localCrs.kind, m_project->localCrs.text));
    m_mapLayer->setVisible(display.WMSSourceID != 0);
    QVariantMap map = m_mapLayer->settings();
    map.insert(QStringLiteral("MapSource"), display.WMSSourceID);
    m_mapLayer->applySettings(map);
    if (display.WMSSourceID != 0)
        m_mapLayer->refresh();
    if (m_gridLayer) {
        Tvl::Grid::ViewProperties properties = m_gridLayer->viewProperties();
        properties.activeAttribute = display.ActiveAttribute;
        // Keeps the limits in order for either sign: a MaxCellCount of 50 gives 0 to 50, one of -5
        // gives -5 to 0.
        properties.countMin = std::min(0, display.MaxCellCount);
        properties.countMax = std::max(0, display.MaxCellCount);
        properties.confLevelMin = 0.0;
        properties.confLevelMax = display.ConfLevel95 > 0.0 ? display.ConfLevel95 : 0.0;
        m_gridLayer->setViewProperties(&properties, nullptr);
    }
    m_tracksVisible = display.ShowTracks;
    for (QCPCurve *curve : m_tracks)
        curve->setVisible(m_tracksVisible);
}

void ChartView::removePlottablesNamed(const QString &name)
{
    // Walks from the back because a removal shifts later indices down, and a forward loop would
    // skip the next entry. The curves are deleted, so callers must empty their own pointer lists
    // too.
    for (int i = plottableCount() - 1; i >= 0; --i) {
        if (plottable(i)->name() == name)
            removePlottable(i);
    }
}

void ChartView::drawTracks(int32_t transducerId)
{
    removePlottablesNamed(trackName);
    m_tracks.clear();
    const Transducer *transducer = m_project->findTransducer(transducerId);
    const int32_t head = transducer ? transducer->observationId : -1;
    for (int i = 0; i < m_project->fileCount(); ++i) {
        const QColor colour = lineColor(i);
        // Makes a curve of separate discs and records it in m_tracks. It runs twice per file, so a
        // file without positions still adds two entries.
        const auto makeCurve = [&](double discSize) {
            // The plot owns its plottables.
            auto *curve = new QCPCurve(xAxis, yAxis);
            curve->setName(trackName);
            curve->setSelectable(QCP::stNone);
            curve->setLineStyle(QCPCurve::lsNone);
            curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, discSize));
            curve->setPen(QPen(colour));
            curve->setVisible(m_tracksVisible);
            m_tracks.append(curve);
            return curve;
        };
        QCPCurve *track = makeCurve(5);
        auto pings = m_project->createPingIterator(i, head, true);
        while (pings->next()) {
            if (const Tvl::MbeCalc::BeamEntry *middle = pings->currentPing()->middleBeam())
                track->addData(middle->txPosition.x, middle->txPosition.y);
        }
        QCPCurve *start = makeCurve(15);
        // The larger disc marks the start of the line. QCPCurve orders points as they were added,
        // so constBegin is the first ping that gave a position; with none there is nothing to
        // dereference.
        if (!track->data()->isEmpty()) {
            const QCPCurveData &first = *track->data()->constBegin();
            start->addData(first.key, first.value);
        }
    }
}

void ChartView::drawOutlines(int32_t transducerId, int combiIndex)
{
    // Old outlines go before the early returns, so a combination that cannot be found leaves no
    // stale boxes on the chart.
    removePlottablesNamed(boxName);
    m_outlines.clear();
    if (m_project->transducers.empty())
        return;
    const CalCombi *combi = m_project->findCombination(transducerId, combiIndex);
    if (!combi)
        return;
    addOutline(combi->pitchOutline, QColor(244, 164, 96));
    addOutline(combi->rollOutline, QColor(240, 230, 140));
    addOutline(combi->headingOutline, QColor(255, 215, 0));
}

void ChartView::addOutline(const Tvl::Math::PolyLine3D &outline, const QColor &colour)
{
    const uint32_t n = outline.count();
    if (n == 0)
        return;
    const QPen pen = outlinePen(colour, 4);
    // The plot owns its plottables.
    auto *curve = new QCPCurve(xAxis, yAxis);
    curve->setName(boxName);
    curve->setSelectable(QCP::stNone);
    curve->setPen(pen);
    for (uint32_t i = 0; i < n; ++i)
        curve->addData(outline[i].x, outline[i].y);
    // Closes the ring when its last point differs from the first: four open corners get a fifth
    // point, while an outline that already repeats its first point stays as it is.
    if (outline[n - 1].x != outline[0].x || outline[n - 1].y != outline[0].y)
        curve->addData(outline[0].x, outline[0].y);
    m_outlines.append(curve);
    // The arrow reads outline[t - 2] with unsigned indices, so t must be at least 2, which takes
    // five points. The closing point added to the curve does not count in n.
    if (n <= 4)
        return;
    // An arrow on the side after the middle vertex shows the box's direction.
    const uint32_t t = (n - 1) / 2;
    // For n = 5, t is 2 and a, b, c are points 0, 1 and 2. With a (0, 0), b (0, 10) and c (4, 10),
    // the midpoint of b and c is (2, 10) and the tip lies 2 units further along a to b, at (2,
    // 12).
    const Tvl::Math::Point3D &a = outline[t - 2];
    const Tvl::Math::Point3D &b = outline[t - 1];
    const Tvl::Math::Point3D &c = outline[t];
    const double bearing = Tvl::Math::bearingDeg(a.x, a.y, b.x, b.y, 0.0, true);
    double tipX = 0.0;
    double tipY = 0.0;
    Tvl::Math::polarOffset((b.x + c.x) / 2.0, (b.y + c.y) / 2.0, 2.0, bearing, tipX, tipY);
    auto *arrow = new QCPCurve(xAxis, yAxis);
    arrow->setName(boxName);
    arrow->setSelectable(QCP::stNone);
    arrow->setPen(pen);
    arrow->setBrush(colour);
    arrow->addData(b.x, b.y);
    arrow->addData(c.x, c.y);
    arrow->addData(tipX, tipY);
    arrow->addData(b.x, b.y);
    m_outlines.append(arrow);
}

void ChartView::rebuildGrid()
{
    Tvl::Grid::Grid &grid = m_project->grid;
    const double cellSize = grid.cellSize();
    grid.clear(false);
    grid.setCellSizeIfUnset(cellSize);
    // The cached ranges describe the old cells; if kept, they would colour the new grid with
    // outdated limits.
    m_ranges.clear();
    const double now = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    Tvl::Grid::GridUpdater depth(grid, DepthLayer);
    Tvl::Grid::GridUpdater intensity(grid, IntensityLayer);
    depth.setTime(now);
    intensity.setTime(now);
    auto pings = m_project->createPingIterator(-1, true);
    while (pings->next()) {
        const Tvl::MbeCalc::PingRecord &ping = *pings->currentPing();
        if (!m_headFilter.empty() && !m_headFilter.count(ping.observationId))
            continue;
        for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
            const Tvl::Math::Point3D p = beam.footprintPosition();
            // A footprint with all three coordinates exactly zero is taken as no position. One or
            // two zero coordinates still count as a point.
            if (p.x == 0.0 && p.y == 0.0 && p.z == 0.0)
                continue;
            const bool rejected = (beam.flags & Tvl::MbeCalc::BeamEntry::RejectionMask) != 0;
            // A rejected beam still reaches the depth layer, marked as not accepted, but is left
            // out of the intensity layer. One set bit of RejectionMask is enough to reject it.
            depth.addPoint(p.x, p.y, p.z, !rejected);
            if (!rejected)
                intensity.addPoint(p.x, p.y, beam.intensity);
        }
    }
    Tvl::Grid::ToolOverallStatistics statistics(grid, DepthLayer);
    statistics.execute(nullptr);
    m_overallMeanSDev = statistics.meanStdDev();
    if (!m_gridLayer)
        return;
    Tvl::Grid::ViewProperties properties = m_gridLayer->viewProperties();
    properties.shadeElevation = 35.0;
    properties.shadeAzimuth = 0.0;
    properties.shadeExaggeration = 8.0;
    if (hasCachedRange(properties.activeAttribute)) {
        const Range range = cachedRange(properties.activeAttribute);
        properties.setValueRange(range.first, range.second);
    }
    m_gridLayer->setViewProperties(&properties, &m_colorMaps);
    updateColorScale();
    m_gridLayer->refresh();
}

ChartView::Range ChartView::cachedRange(int attribute)
{
    // Searches the grid once per attribute and then answers from m_ranges until rebuildGrid
    // empties it. Attribute 12 is read from the intensity layer, the rest from the depth layer. A
    // grid that is 12.0 throughout gives 12.0 to 12.01.
    const auto it = m_ranges.find(attribute);
    if (it != m_ranges.end())
        return it->second;
    Tvl::Grid::ToolMinMaxFinder finder(m_project->grid, attribute == 12 ? IntensityLayer : DepthLayer, attribute);
    finder.execute(nullptr);
    const double low = finder.minimum();
    // A flat grid still gets a range to colour.
    const double high = std::max(finder.maximum(), low + 0.01);
    const Range range { std::min(low, high), std::max(low, high) };
    m_ranges[attribute] = range;
    return range;
}

// Reads everything from the grid layer, so it has to follow setViewProperties; called earlier, it
// would show the previous attribute and limits.
void ChartView::updateColorScale()
{
    if (!m_colorScale || !m_gridLayer)
        return;
    const Tvl::Grid::ViewProperties &properties = m_gridLayer->viewProperties();
    m_colorScale->axis()->setLabel(attributeLabel(properties.activeAttribute));
    // The map the grid is drawn with, so that the scale tells its colours.
    const Tvl::Grid::AttributeColorMap &entry = properties.colorMaps.forAttribute(properties.activeAttribute);
    QCPColorGradient gradient;
    gradient.setColorStops(m_colorMaps.colorMapByName(entry.mapName, entry.inverted).gradientStops());
    m_colorScale->setGradient(gradient);
    double low = 0.0;
    double high = 0.0;
    properties.activeValueRange(low, high);
    m_colorScale->setDataRange(QCPRange(low, high));
    plotLayout()->simplify();
    updateLayout();
}

void ChartView::emitOverallFigures()
{
    // The largest double stands in for a cursor position, and the cell figures are sent as zeros
    // with zero hits, so just the last two arguments carry information.
    const double far = std::numeric_limits<double>::max();
    emit onMouseMove(QPointF(far, far), 0.0, 0.0, 0.0, 0.0, 0, m_overallMeanSDev,
        averageError(*m_project, m_headFilter));
}

void ChartView::onMouseMoveHandler(QPointF point)
{
    if (!m_project)
        return;
    // These stay zero when no cell is found or the cell is empty, so a receiver should look at the
    // hit count to tell missing data from a true zero.
    double mean = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    double sdev = 0.0;
    int hits = 0;
    Tvl::Grid::ToolCellFinder finder(m_project->grid, DepthLayer);
    if (const std::shared_ptr<Tvl::Grid::Cell> cell = finder.valueAt(point.x(), point.y())) {
        if (!cell->isEmpty()) {
            mean = cell->mean();
            minimum = cell->minimum();
            maximum = cell->maximum();
            // Half-width of the 95% interval of a normal distribution: a standard deviation of
            // 0.10 is reported as 0.196. The signal's dSDev holds this scaled value.
            sdev = 1.96 * cell->standardDeviation();
            hits = static_cast<int>(cell->count());
        }
    }
    emit onMouseMove(point, mean, minimum, maximum, sdev, hits, m_overallMeanSDev,
        averageError(*m_project, m_headFilter));
    // Both markers are placed through the public slots and last until the cursor next moves over
    // this chart. The profile marker stays.
    m_sliceMarker->hideMarker();
    m_forcedRollMarker->hideMarker();
}

void ChartView::buildContextMenu(QPointF position)
{
    // Kept in plot coordinates before the menu runs, because the action that needs it is triggered
    // later and carries no position.
    m_rightClick = position;
    if (!m_menu)
        m_menu = new QMenu(this);
    // Clearing deletes the previous actions, so pointers to them must not be kept across right
    // clicks.
    m_menu->clear();
    const int active = m_project ? m_project->projectFile.displaySettings.ActiveAttribute : 1;
    for (const AttributeEntry &entry : attributeMenu) {
        QAction *a = m_menu->addAction(Tvl::Grid::layerKindIcon(entry.icon), tr(entry.text));
        a->setCheckable(true);
        a->setProperty(attributeProperty, entry.attribute);
        a->setChecked(entry.attribute == active);
        connect(a, &QAction::triggered, this, &ChartView::onShowGridAttribute);
    }
    m_menu->addSeparator();
    QAction *tracks = m_menu->addAction(tr("Transducer Track"));
    tracks->setCheckable(true);
    tracks->setProperty("track", true);
    tracks->setChecked(m_project ? m_project->projectFile.displaySettings.ShowTracks : m_tracksVisible);
    connect(tracks, &QAction::triggered, this, &ChartView::onShowTracks);
    m_menu->addSeparator();
    connect(m_menu->addAction(tr("Zoom All")), &QAction::triggered, this, &ChartView::onZoomAll);
    if (m_project && m_project->laserProject) {
        m_menu->addSeparator();
        QAction *centre = m_menu->addAction(tr("Set As Calibration Area Center"));
        centre->setToolTip(tr("Make the selected position the center of the calibration area"));
        connect(centre, &QAction::triggered, this, &ChartView::onSelectCalibrationAreaCenter);
    }
}

void ChartView::onRightMouseButtonUpHandler(QPointF Coordinates, QPoint ScreenCoordinates)
{
    buildContextMenu(Coordinates);
    if (!m_menu->actions().isEmpty())
        m_menu->exec(mapToGlobal(ScreenCoordinates));
}

void ChartView::onShowGridAttribute()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    if (!sender || !m_project)
        return;
    // The clicked action has already toggled itself, so picking the active entry again would leave
    // nothing checked. Setting every attribute entry here makes them one exclusive choice.
    if (QWidget *menu = qobject_cast<QWidget *>(sender->parent())) {
        for (QAction *a : menu->actions()) {
            if (a->property(attributeProperty).isValid())
                a->setChecked(a == sender);
        }
    }
    const int attribute = sender->property(attributeProperty).toInt();
    if (m_gridLayer && attribute != m_gridLayer->viewProperties().activeAttribute) {
        Tvl::Grid::ViewProperties properties = m_gridLayer->viewProperties();
        properties.activeAttribute = attribute;
        if (hasCachedRange(attribute) && !m_ranges.count(attribute)) {
            const Range range = cachedRange(attribute);
            properties.setValueRange(range.first, range.second);
        }
        m_gridLayer->setViewProperties(&properties, nullptr);
        updateColorScale();
        replot();
    }
    // Has to follow the layer update, since the attribute to store is read back from the layer.
    storeDisplaySettings();
}

void ChartView::onShowTracks()
{
    auto *sender = qobject_cast<QAction *>(QObject::sender());
    if (!sender)
        return;
    m_tracksVisible = sender->isChecked();
    for (QCPCurve *curve : m_tracks)
        curve->setVisible(m_tracksVisible);
    replot();
    storeDisplaySettings();
}

void ChartView::onZoomAll()
{
    zoomAllWithMargin(0.0);
}

void ChartView::onSelectCalibrationAreaCenter()
{
    emit onCalibrationAreaCenterSelected(m_rightClick);
}

void ChartView::storeDisplaySettings()
{
    if (!m_project)
        return;
    // Works on a copy of the current settings, so fields not assigned here are handed back
    // unchanged.
    DisplaySettings display = m_project->projectFile.displaySettings;
    display.ShowTracks = m_tracks.isEmpty() || m_tracks.front()->visible();
    display.ShowCalBoxes = !m_outlines.isEmpty() && m_outlines.front()->visible();
    if (m_gridLayer)
        display.ActiveAttribute = m_gridLayer->viewProperties().activeAttribute;
    m_project->setDisplaySettings(display);
}

void ChartView::onAreaSelectionChanged(Tvl::Math::PolyLine3D Selection, bool bRightMouseButton)
{
    // A profile needs two points. Any further ones are ignored, so a longer selection is cut to
    // its first segment.
    if (Selection.count() <= 1 || !bRightMouseButton)
        return;
    const QPointF start(Selection[0].x, Selection[0].y);
    const QPointF end(Selection[1].x, Selection[1].y);
    m_profileMarker->setPosition(true, start.x(), start.y(), end.x(), end.y());
    emit onSelectProfile(start, end);
}

void ChartView::hideProfileMarker()
{
    m_profileMarker->hideMarker();
}

void ChartView::showSliceBox2DPosition(QPointF pos)
{
    if (!m_project || m_project->fileCount() < 1)
        return;
    m_sliceMarker->setPosition(true, pos.x(), pos.y());
}

void ChartView::hideForcedRollAreaMarker()
{
    m_forcedRollMarker->hideMarker();
}

void ChartView::showForcedRollAreaMarker(QPointF start, QPointF end, bool bShow)
{
    m_forcedRollMarker->setPosition(bShow, start.x(), start.y(), end.x(), end.y());
}

#include "viewlayers/LinePlanningLayer.h"

#include "math/StationedLine.h"
#include "view/LineDirectionDrawing.h"
#include "view/PlotRemoval.h"
#include "view/QCPItemTextEx.h"
#include "viewlayers/ILinePlanningSource.h"

#include <cmath>

namespace Tvl::ViewLayers {

namespace {
const QString kMainColor = QStringLiteral("MainLineColor");
const QString kOtherColor = QStringLiteral("OtherLinesColor");
const QString kTransitColor = QStringLiteral("TransitLineColor");
const QString kAreaColor = QStringLiteral("RecordingAreaColor");
const QString kMainWidth = QStringLiteral("MainLineWidth");
const QString kOtherWidth = QStringLiteral("OtherLinesWidth");
const QString kShowOther = QStringLiteral("ShowOtherLines");
const QString kShowMainLabel = QStringLiteral("ShowMainLineLabel");
const QString kShowOtherLabels = QStringLiteral("ShowOtherLabels");
const QString kMainFont = QStringLiteral("MainLineLabelFontHeight");
const QString kOtherFont = QStringLiteral("OtherLinesLabelFontHeight");
const QString kShowBox = QStringLiteral("ShowOffTrackBox");
const QString kShowRunInOut = QStringLiteral("ShowRunInOut");
const QString kMaxOffTrack = QStringLiteral("MaxOffTrack");
const QString kRunInOutLength = QStringLiteral("RunInOutLength");
} // namespace

bool LinePlanningLayer::Colors::fromSettings(const QVariantMap &map)
{
    *this = Colors();
    if (!map.contains(kMainColor))
        return false;
    mainLineColor = map.value(kMainColor, mainLineColor).value<QColor>();
    otherLinesColor = map.value(kOtherColor, otherLinesColor).value<QColor>();
    transitLineColor = map.value(kTransitColor, transitLineColor).value<QColor>();
    recordingAreaColor = map.value(kAreaColor, recordingAreaColor).value<QColor>();
    mainLineWidth = map.value(kMainWidth, mainLineWidth).toInt();
    otherLinesWidth = map.value(kOtherWidth, otherLinesWidth).toInt();
    showOtherLines = map.value(kShowOther, showOtherLines).toBool();
    showMainLineLabel = map.value(kShowMainLabel, showMainLineLabel).toBool();
    showOtherLabels = map.value(kShowOtherLabels, showOtherLabels).toBool();
    mainLineLabelFontHeight = map.value(kMainFont, mainLineLabelFontHeight).toInt();
    otherLinesLabelFontHeight = map.value(kOtherFont, otherLinesLabelFontHeight).toInt();
    showOffTrackBox = map.value(kShowBox, showOffTrackBox).toBool();
    showRunInOut = map.value(kShowRunInOut, showRunInOut).toBool();
    maxOffTrack = map.value(kMaxOffTrack, maxOffTrack).toDouble();
    runInOutLength = map.value(kRunInOutLength, runInOutLength).toDouble();
    return true;
}

QVariantMap LinePlanningLayer::Colors::toSettings() const
{
    return { { kMainColor, mainLineColor }, { kOtherColor, otherLinesColor }, { kTransitColor, transitLineColor },
        { kAreaColor, recordingAreaColor }, { kMainWidth, mainLineWidth }, { kOtherWidth, otherLinesWidth },
        { kShowOther, showOtherLines }, { kShowMainLabel, showMainLineLabel }, { kShowOtherLabels, showOtherLabels },
        { kMainFont, mainLineLabelFontHeight }, { kOtherFont, otherLinesLabelFontHeight }, { kShowBox, showOffTrackBox },
        { kShowRunInOut, showRunInOut }, { kMaxOffTrack, maxOffTrack }, { kRunInOutLength, runInOutLength } };
}

namespace {

QPen linePen(const QColor &colour, int width, Qt::PenStyle style)
{
    return QPen(QBrush(colour), width, style, Qt::SquareCap, Qt::BevelJoin);
}

Math::Point3D along(const Math::Point3D &from, double distance, double bearing)
{
    return Math::Point3D(
        from.x + distance * std::sin(bearing), from.y + distance * std::cos(bearing), from.z);
}

bool samePoint(const Math::Point3D &a, const Math::Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace

LinePlanningLayer::LinePlanningLayer(const ILinePlanningSource *source, QObject *parent)
    : QCustomPlotLayer(parent)
    , m_source(source)
{
    if (m_source) {
        m_lines = m_source->getPlannedLines();
        m_reversed = m_source->isLineReversed();
    }
    m_plot.setSelectionTolerance(20);
    setGridVisible(false);
    View::LayerSettings own;
    own.ID = 0;
    own.Type = layerKind;
    own.Visible = true;
    own.ReadOnly = true;
    setLayerSettings(own);
}

LinePlanningLayer::~LinePlanningLayer() = default;

void LinePlanningLayer::setRecordingArea(const RecordingAreaSetup &setup)
{
    const bool changed = setup != m_recordingArea;
    m_recordingArea = setup;
    if (changed)
        refresh();
}

void LinePlanningLayer::onPlanningChanged(int changeFlags)
{
    if (m_source) {
        m_reversed = m_source->isLineReversed();
        m_transit = m_source->getTransitLine();
        if (changeFlags == 1) {
            if (!m_lines.setActiveLine(m_source->activeLineNumber()))
                m_lines.clearActiveLine();
        } else if (changeFlags != 32 && changeFlags != 64) {
            m_lines = m_source->getPlannedLines();
        }
    }
    refresh();
}

bool LinePlanningLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    if (!m_dirty && viewPort.area() == m_viewPort.area()
        && viewPort.screenSize() == m_viewPort.screenSize())
        return false;
    updateDirectionArrows(viewPort);
    m_dirty = false;
    return QCustomPlotLayer::updateViewPort(viewPort);
}

void LinePlanningLayer::refresh()
{
    QCustomPlotLayer::refresh();
    emit HasUpdate(Math::Rect2D());
}

void LinePlanningLayer::applySettings(const QVariantMap &settings)
{
    m_colors.fromSettings(settings);
}

QVariantMap LinePlanningLayer::settings() const
{
    return m_colors.toSettings();
}

Math::PolyLine3D LinePlanningLayer::lineVertices(const Planning::PlannedLine &line)
{
    Math::PolyLine3D vertices;
    const auto &sections = line.geometry().segments();
    for (const auto &section : sections)
        vertices.addPoint(section.start);
    if (!sections.empty() && !samePoint(sections.back().end, sections.back().start))
        vertices.addPoint(sections.back().end);
    return vertices;
}

bool LinePlanningLayer::transitDrawn() const
{
    return m_transit.hasGeometry() && m_transit.isEnabled();
}

void LinePlanningLayer::rebuildContent()
{
    m_dirty = true;
    Tvl::View::removeAllPlottables(m_plot);
    Tvl::View::removeAllItems(m_plot);
    m_arrows.clear();
    m_arrowScale = 0.0;

    const Planning::PlannedLine *active = m_lines.activeLine();
    if (active && active->id() != 0 && active->hasGeometry())
        drawLine(*active, Role::Active);
    if (transitDrawn())
        drawLine(m_transit, Role::Transit);
    const int activeNumber = active ? active->id() : 0;
    const Planning::PlannedLineList all = m_source ? m_source->getPlannedLines() : m_lines;
    for (int32_t i = 0; i < all.count(); ++i) {
        const Planning::PlannedLine *line = all.lineAt(i);
        if (line->id() != activeNumber && line->isEnabled())
            drawLine(*line, Role::Other);
    }
    drawRecordingArea();
}

void LinePlanningLayer::drawLine(const Planning::PlannedLine &line, Role role)
{
    if (role == Role::Other && !m_colors.showOtherLines)
        return;
    Math::PolyLine3D vertices = lineVertices(line);
    if (role == Role::Active && m_reversed)
        vertices.reverse();
    if (vertices.isEmpty())
        return;
    const bool other = role == Role::Other;
    const QColor colour = role == Role::Active
        ? m_colors.mainLineColor
        : (role == Role::Transit ? m_colors.transitLineColor : m_colors.otherLinesColor);
    const QPen pen = linePen(colour, other ? m_colors.otherLinesWidth : m_colors.mainLineWidth,
        Qt::SolidLine);

    auto *curve = new QCPCurve(m_plot.xAxis, m_plot.yAxis);
    for (const auto &p : vertices.points())
        curve->addData(p.x, p.y);
    curve->setPen(pen);
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, other ? 5 : 10));

    auto *start = m_plot.addGraph(m_plot.xAxis, m_plot.yAxis);
    start->addData(vertices.at(0).x, vertices.at(0).y);
    start->setPen(pen);
    start->setLineStyle(QCPGraph::lsNone);
    start->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssPlus, other ? 8 : 15));
    start->setSelectable(QCP::stNone);

    const bool label = role == Role::Active ? m_colors.showMainLineLabel
                                            : (other && m_colors.showOtherLabels);
    if (label) {
        auto *text = new QCPItemTextEx(&m_plot);
        text->position->setType(QCPItemPosition::ptPlotCoords);
        text->position->setCoords(vertices.at(0).x, vertices.at(0).y);
        text->setPositionAlignment(Qt::AlignTop | Qt::AlignHCenter);
        QFont font = text->font();
        font.setPointSize(other ? m_colors.otherLinesLabelFontHeight : m_colors.mainLineLabelFontHeight);
        text->setFont(font);
        text->setColor(colour);
        text->setPen(Qt::NoPen);
        text->setBrush(Qt::NoBrush);
        double rotation = line.geometry().segments().front().bearing * 180.0 / M_PI + 90.0;
        while (rotation > 180.0)
            rotation -= 360.0;
        while (rotation < -180.0)
            rotation += 360.0;
        text->setRotation(rotation);
        text->setSelectable(false);
        text->setText(QLatin1Char(' ') + line.name());
        text->setPadding(QMargins(2, 0, 2, 0));
    }
    if (role == Role::Active)
        drawActiveLineExtras(line);
}

void LinePlanningLayer::drawActiveLineExtras(const Planning::PlannedLine &line)
{
    const auto &sections = line.geometry().segments();
    if (sections.empty())
        return;
    const QPen dashed = linePen(m_colors.otherLinesColor, m_colors.otherLinesWidth, Qt::DashLine);
    if (m_colors.showOffTrackBox) {
        Math::PolyLine3D box = lineVertices(line).corridorPolygon(2.0 * m_colors.maxOffTrack, 0.0, 0.0);
        box.simplify(1e-10);
        addOutline(box, dashed);
    }
    if (m_colors.showRunInOut) {
        const double length = m_colors.runInOutLength;
        Math::PolyLine3D runIn;
        runIn.addPoint(along(sections.front().start, length, sections.front().bearing + M_PI));
        runIn.addPoint(sections.front().start);
        addOutline(runIn, dashed);
        Math::PolyLine3D runOut;
        runOut.addPoint(sections.back().end);
        runOut.addPoint(along(sections.back().end, length, sections.back().bearing));
        addOutline(runOut, dashed);
    }
}

void LinePlanningLayer::addOutline(const Math::PolyLine3D &outline, const QPen &pen)
{
    auto *curve = new QCPCurve(m_plot.xAxis, m_plot.yAxis);
    for (const auto &p : outline.points())
        curve->addData(p.x, p.y);
    curve->setPen(pen);
    curve->setSelectable(QCP::stNone);
}

void LinePlanningLayer::drawRecordingArea()
{
    const RecordingAreaSetup &setup = m_recordingArea;
    if (setup.mode == 2) {
        const Planning::PlannedLine *active = m_lines.activeLine();
        if (!active)
            return;
        const double atStart = m_reversed ? setup.eolOffset : setup.solOffset;
        const double atEnd = m_reversed ? setup.solOffset : setup.eolOffset;
        addOutline(lineVertices(*active).corridorPolygon(2.0 * setup.maxOffTrack, atStart, atEnd),
            linePen(m_colors.recordingAreaColor, m_colors.mainLineWidth, Qt::DashLine));
    } else if (setup.mode == 3) {
        for (const auto &area : setup.areas)
            addOutline(area, linePen(m_colors.recordingAreaColor, 2 * m_colors.mainLineWidth, Qt::DashLine));
    }
}

void LinePlanningLayer::updateDirectionArrows(const Util::ViewPortInfo &viewPort)
{
    double scale = 0.0;
    const double width = viewPort.area().width();
    if (viewPort.screenSize().isValid() && viewPort.screenSize().width() > 0 && width > 0.0)
        scale = std::round(width / viewPort.screenSize().width() * 1e5) / 1e5;
    if (scale == m_arrowScale)
        return;
    for (QCPAbstractPlottable *arrow : m_arrows)
        m_plot.removePlottable(arrow);
    m_arrows.clear();
    if (const Planning::PlannedLine *active = m_lines.activeLine())
        drawDirectionArrows(*active, m_colors.mainLineColor, m_colors.mainLineWidth, m_reversed, viewPort);
    if (transitDrawn())
        drawDirectionArrows(m_transit, m_colors.transitLineColor, m_colors.mainLineWidth, false, viewPort);
    m_arrowScale = scale;
}

void LinePlanningLayer::drawDirectionArrows(const Planning::PlannedLine &line, const QColor &colour,
    int width, bool reversed, const Util::ViewPortInfo &viewPort)
{
    if (!line.hasGeometry())
        return;
    Math::StationedLine geometry = line.geometry();
    View::LineDirectionDrawing drawing(&m_plot, &viewPort);
    drawing.m_bEndOffset = true;
    for (QCPCurve *arrow : drawing.draw(geometry, reversed, colour, width, 5))
        m_arrows.append(arrow);
}

} // namespace Tvl::ViewLayers

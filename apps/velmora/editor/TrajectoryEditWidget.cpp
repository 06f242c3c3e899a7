/*
 * Shows the manager's trajectory in a plan plot and a height-over-time plot beside a file list,
 * and passes edits made in the plots to the manager. Data flows one way: onModified triggers
 * rebuild, which clears both plots and fills them again from the manager's positions and sections.
 * An edit goes out through a plot's modification signal, and its result is drawn when the manager
 * next signals. Points added one by one carry their index into the whole trajectory, which lets
 * onCursor find the position and place a marker in the other plot.
 */
#include "editor/TrajectoryEditWidget.h"

#include "editor/FileListWidget.h"
#include "editor/TrajectManager.h"
#include "plots/ProfileEditPlot.h"
#include "plots/Serie.h"
#include "plots/XYPlot.h"
#include "viewlayers/WMSLayer.h"

#include <QGridLayout>
#include <QImage>
#include <QSplitter>

#include <algorithm>
#include <cfloat>
#include <climits>

using Tvl::PEP::Serie;
using Tvl::PEP::sSeriePointID;
using Tvl::Traject::Position;

namespace {

// Tests the flag alone. It is separate from isUsable and rejectCode, so a usable position may
// still be unaccepted; the plan plot draws that case in yellow.
bool isAccepted(const Position &p)
{
    return (p.flags & Position::FlagAccepted) != 0;
}

// Lines and scatter points start with the same colour. applyStyle comes last because it works from
// the fields set before it; a caller that changes one afterwards has to call it again.
Serie *makeSerie(QCustomPlot *plot, const QString &name, int lineWidth, int penStyle,
    int shape, const QColor &colour, int kind, int ordinal)
{
    auto *serie = new Serie(plot->xAxis, plot->yAxis);
    serie->setName(name);
    serie->lineWidth = lineWidth;
    serie->penStyle = penStyle;
    serie->scatterShape = shape;
    serie->lineColour = colour;
    serie->scatterColour = colour;
    serie->scatterSize = 6;
    serie->kind = kind;
    serie->sectionOrdinal = ordinal;
    serie->applyStyle();
    return serie;
}

} // namespace

// The manager is held as a plain pointer and not owned. The plots are filled by rebuild, which is
// connected here but not called, so the first drawing waits for onModified.
TrajectoryEditWidget::TrajectoryEditWidget(TrajectManager *manager, QWidget *parent)
    : QWidget(parent)
    , m_manager(manager)
{
    resize(1457, 790);
    auto *layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *horizontal = new QSplitter(Qt::Horizontal, this);
    auto *vertical = new QSplitter(Qt::Vertical, horizontal);
    m_planPlot = new XYPlot(vertical);
    m_planPlot->setObjectName(QStringLiteral("planPlot"));
    m_heightPlot = new Tvl::PEP::ProfileEditPlot(vertical);
    m_heightPlot->setObjectName(QStringLiteral("heightPlot"));
    vertical->addWidget(m_planPlot);
    vertical->addWidget(m_heightPlot);
    m_fileList = new FileListWidget(horizontal);
    horizontal->addWidget(vertical);
    horizontal->addWidget(m_fileList);
    // The plots take the room; the list keeps what it needs.
    horizontal->setStretchFactor(0, 4);
    horizontal->setStretchFactor(1, 1);
    horizontal->setSizes({ 1100, 340 });
    layout->addWidget(horizontal, 0, 0);

    m_heightPlot->clearAll();
    m_heightPlot->setInteractionMode(0);
    Tvl::AppWidgets::SliceViewSettings white = m_heightPlot->settings();
    white.BackgroundColor = Qt::white;
    m_heightPlot->setSettings(white, Tvl::View::ColorMap());
    // Times are labelled in UTC; the ticker would otherwise use the local time zone and shift the
    // labels against the recorded times.
    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    ticker->setDateTimeSpec(Qt::UTC);
    ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
    m_heightPlot->xAxis->setTicker(ticker);
    m_heightPlot->legend->setVisible(true);
    m_heightPlot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    m_heightPlot->setInteraction(QCP::iRangeDrag, true);
    m_heightPlot->setInteraction(QCP::iRangeZoom, false);
    m_heightPlot->setInteraction(QCP::iSelectPlottables, true);

    // The change flags are dropped: any modification, even of visibility alone, rebuilds both
    // plots.
    connect(m_manager, &TrajectManager::onModified, this, &TrajectoryEditWidget::rebuild);
    // The plot kind tells the manager which plot's coordinates the selection is in. The manager is
    // the context object, so the connection ends with it; the plots are children of this widget,
    // so the captured pointer lasts as long as they can signal.
    connect(m_planPlot, &Tvl::PEP::ProfileEditPlot::modification, m_manager,
        [this](const sSelectionSet &set) {
            m_manager->applyManualEdit(TrajectManager::PlanPlot, set);
        });
    connect(m_heightPlot, &Tvl::PEP::ProfileEditPlot::modification, m_manager,
        [this](const sSelectionSet &set) {
            m_manager->applyManualEdit(TrajectManager::HeightPlot, set);
        });
    connect(m_planPlot, &Tvl::PEP::ProfileEditPlot::mouseMoveOverPoint, this,
        [this](const sSeriePointID *point, double x, double y) {
            onCursor(false, point, x, y);
        });
    connect(m_heightPlot, &Tvl::PEP::ProfileEditPlot::mouseMoveOverPoint, this,
        [this](const sSeriePointID *point, double x, double y) {
            onCursor(true, point, x, y);
        });
    m_fileList->setTrajectManager(m_manager);
}

TrajectoryEditWidget::~TrajectoryEditWidget() = default;

// Both plots get the same mode, so the tool stays the same when the mouse moves between them.
// selectionMode is cast unchecked and must be a value of eMode.
void TrajectoryEditWidget::setCursorMode(int mode, int selectionMode)
{
    const auto shape = static_cast<Tvl::View::SelectionTool::eMode>(selectionMode);
    m_planPlot->setCursorMode(mode, shape);
    m_heightPlot->setCursorMode(mode, shape);
}

void TrajectoryEditWidget::zoomAll()
{
    m_planPlot->ZoomAll(false);
    m_heightPlot->ZoomAll(false);
}

void TrajectoryEditWidget::setMapCRS(const Tvl::Math::CRSDef &crs)
{
    m_planPlot->mapLayer().setCrs(crs);
}

// Source 0 hides the map layer. The current settings are read, changed in one entry and applied
// again, so the other entries are kept.
void TrajectoryEditWidget::setMapSource(int source)
{
    QVariantMap settings = m_planPlot->mapLayer().settings();
    settings.insert(QStringLiteral("MapSource"), source);
    m_planPlot->mapLayer().applySettings(settings);
    m_planPlot->mapLayer().setVisible(source != 0);
    m_planPlot->refresh();
}

void TrajectoryEditWidget::rebuild()
{
    // Asked before the build functions run: afterwards the count would include the new series, and
    // a first filling could not be told from a later one, which may keep its zoom.
    const bool planHadData = m_planPlot->plottableCount() > 0;
    const bool heightHadData = m_heightPlot->plottableCount() > 0;
    buildPlanSeries();
    buildHeightSeries();
    // Has to follow buildHeightSeries, whose clearAll must come before the new background is
    // added, not after it.
    drawSectionBackground();
    for (auto [plot, hadData] : { std::pair<Tvl::PEP::ProfileEditPlot *, bool> { m_planPlot,
                                      planHadData },
             { m_heightPlot, heightHadData } }) {
        // The user's zoom survives as long as it still shows some of the data.
        if (hadData && plot->dataInView())
            plot->replot();
        else
            plot->ZoomAll(false);
    }
}

// A usable position is drawn where its offset puts it; one that is unusable or moved is also drawn
// in red at its original place. With x = 100 and dx = 2, a usable position gives an accepted point
// at 102 and a red one at 100.
void TrajectoryEditWidget::buildPlanSeries()
{
    m_planPlot->clearAll();
    const auto &positions = m_manager->trajectory().positions;
    for (const SectionInfo &section : m_manager->sections()) {
        Serie *accepted
            = makeSerie(m_planPlot, QStringLiteral("ACCEPTED"), 1, 1, 4, Qt::black, 2000, 0);
        Serie *rejected
            = makeSerie(m_planPlot, QStringLiteral("REJECTED"), 1, 0, 4, Qt::red, 1000, 0);
        rejected->lineColour = Qt::magenta;
        rejected->applyStyle();
        // last is inclusive, and the size check stops a section that reaches past the data: with
        // 6000 positions, a section 5000 to 6999 gives 1000 points.
        for (uint64_t i = section.first; i <= section.last && i < positions.size(); ++i) {
            const Position &p = positions[i];
            const int index = static_cast<int>(i);
            if (p.isUsable())
                accepted->addPoint(p.x + p.dx, p.y + p.dy, index,
                    isAccepted(p) ? QColor(Qt::darkGreen) : QColor(Qt::yellow), 1);
            if (!p.isUsable() || p.dx != 0.0 || p.dy != 0.0)
                rejected->addPoint(p.x, p.y, index, Qt::red, 1);
        }
        accepted->setVisible(section.visible);
        rejected->setVisible(section.visible);
        m_planPlot->addSerie(accepted, false, false);
        m_planPlot->addSerie(rejected, true, false);
        // Marks the section's start at its corrected place, usable or not. It is a plain graph
        // that can't be selected, so it takes no part in edits.
        if (section.first < positions.size()) {
            const Position &start = positions[section.first];
            QCPGraph *graph = m_planPlot->addGraph();
            graph->setPen(QPen(Qt::black, 2));
            graph->setLineStyle(QCPGraph::lsNone);
            graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 8));
            graph->setSelectable(QCP::stNone);
            graph->addData(start.x + start.dx, start.y + start.dy);
            graph->setVisible(section.visible);
            graph->removeFromLegend();
        }
    }
}

// Builds five series per section. The GPS, WL and sensor curves take in every position of the
// section, unusable ones too, while the final height is split: with z = 10 and dz = 0.5, a usable
// position gives a black point at 10.5 and a red one at 10.
void TrajectoryEditWidget::buildHeightSeries()
{
    m_heightPlot->clearAll();
    const auto &positions = m_manager->trajectory().positions;
    int ordinal = 0;
    for (const SectionInfo &section : m_manager->sections()) {
        QVector<double> times;
        QVector<double> gps;
        QVector<double> tide;
        QVector<double> sensors;
        Serie *finalRejected = makeSerie(
            m_heightPlot, QStringLiteral("Final-Rej"), 1, 3, 4, Qt::red, 6000, ordinal);
        Serie *final
            = makeSerie(m_heightPlot, QStringLiteral("Final"), 1, 0, 7, Qt::black, 6000, ordinal);
        for (uint64_t i = section.first; i <= section.last && i < positions.size(); ++i) {
            const Position &p = positions[i];
            const int index = static_cast<int>(i);
            times.append(p.time);
            gps.append(p.secondHeight);
            tide.append(p.extra1);
            // The cast on the first term makes the whole sum run in double.
            sensors.append(double(p.extra3) + p.extra1 + p.extra2);
            if (!p.isUsable() || p.dz != 0.0f)
                finalRejected->addPoint(p.time, p.z, index, Qt::red, 1);
            if (p.isUsable())
                final->addPoint(p.time, double(p.z) + p.dz, index, Qt::black, 1);
        }
        Serie *gpsSerie
            = makeSerie(m_heightPlot, QStringLiteral("GPS"), 1, 1, 3, Qt::gray, 3000, ordinal);
        gpsSerie->setData(times, gps);
        Serie *tideSerie
            = makeSerie(m_heightPlot, QStringLiteral("WL"), 1, 1, 2, Qt::blue, 4000, ordinal);
        tideSerie->setData(times, tide);
        Serie *sensorSerie = makeSerie(m_heightPlot, QStringLiteral("Height from Sensors"), 1, 1,
            2, Qt::darkGreen, 5000, ordinal);
        sensorSerie->setData(times, sensors);
        const std::pair<Serie *, bool> series[] = { { gpsSerie, false }, { tideSerie, false },
            { sensorSerie, false }, { finalRejected, true }, { final, false } };
        for (const auto &[serie, rejected] : series) {
            serie->setVisible(section.visible);
            m_heightPlot->addSerie(serie, rejected, false);
            // The names repeat for each section, so only the first section's series stay in the
            // legend; three sections make 15 series but at most five entries.
            if (ordinal > 0)
                serie->removeFromLegend();
        }
        ++ordinal;
    }
}

// Paints the acceptance state over time into a small image that is stretched behind the height
// curves. The span runs from the first to the last visible section, so a hidden section between
// them is painted too.
void TrajectoryEditWidget::drawSectionBackground()
{
    const auto &positions = m_manager->trajectory().positions;
    uint64_t first = UINT64_MAX;
    uint64_t last = 0;
    for (const SectionInfo &section : m_manager->sections())
        if (section.visible && section.first < positions.size()) {
            first = std::min(first, section.first);
            last = std::max(last, std::min<uint64_t>(section.last, positions.size() - 1));
        }
    if (first == UINT64_MAX || last <= first)
        return;
    const double t0 = positions[first].time;
    const double t1 = positions[last].time;
    // Written as a negation so that a NaN time also ends here; equal times would divide by zero
    // below.
    if (!(t1 > t0))
        return;

    constexpr int width = 2000;
    QImage image(width, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(m_heightPlot->backgroundColor());
    int previous = 0;
    for (uint64_t i = first; i <= last; ++i) {
        const Position &p = positions[i];
        // With t0 = 1000 and t1 = 1100, a time of 1050 falls in column 1000. The time t1 itself
        // gives 2000, one past the last column, hence the clamp in the loop below.
        const int column = static_cast<int>((p.time - t0) / (t1 - t0) * width + 0.5);
        if (i > first) {
            // Stays invalid for a position neither accepted nor given a reject code, which leaves
            // the plain background. The colour covers the stretch from the previous position up to
            // this one, so the first position paints nothing.
            QColor colour;
            if (isAccepted(p))
                colour = p.rejectCode != 0 ? QColor(0, 255, 0, 100) : QColor(0, 255, 0, 50);
            else if (p.rejectCode != 0)
                colour = QColor(255, 0, 0, 50);
            if (colour.isValid()) {
                // setPixel stores the value as given, and this image format expects premultiplied
                // colours: green 255 at alpha 50 becomes green 50.
                const QRgb pixel = qPremultiply(colour.rgba());
                for (int c = std::max(previous, 0); c <= std::min(column, width - 1); ++c) {
                    image.setPixel(c, 0, pixel);
                    image.setPixel(c, 1, pixel);
                }
            }
        }
        previous = column;
    }

    const QString layerName = QStringLiteral("sectionBackground");
    // The layer is created once and reused; directly below the grid, it keeps the bands behind the
    // grid lines and curves.
    if (!m_heightPlot->layer(layerName))
        m_heightPlot->QCustomPlot::addLayer(layerName, m_heightPlot->layer(QStringLiteral("grid")),
            QCustomPlot::limBelow);
    auto *item = new QCPItemPixmap(m_heightPlot);
    item->setLayer(layerName);
    item->setPixmap(QPixmap::fromImage(image));
    item->setScaled(true, Qt::IgnoreAspectRatio);
    // Horizontally the image is tied to time and follows zooming and dragging. Vertically it is
    // tied to the axis rectangle, overshooting by a tenth at both ends, so the bands fill the
    // height at any zoom.
    item->topLeft->setTypeX(QCPItemPosition::ptPlotCoords);
    item->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
    item->bottomRight->setTypeX(QCPItemPosition::ptPlotCoords);
    item->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
    item->topLeft->setCoords(t0, -0.1);
    item->bottomRight->setCoords(t1, 1.1);
    item->setObjectName(layerName);
}

// The position passed on in cursorInfoChanged points into the manager's data, or is null when no
// position belongs to the point; receivers should not keep it past a change of the trajectory.
void TrajectoryEditWidget::onCursor(
    bool fromHeightPlot, const sSeriePointID *point, double x, double y)
{
    const Position *position = m_manager->positionForPoint(point);
    QString sectionName;
    if (position && m_manager->sections().size() > 1) {
        const auto index = static_cast<uint64_t>(point->pointIndex);
        // Works because pointIndex counts over the whole trajectory, as do the inclusive section
        // bounds. With a single section the name stays empty.
        for (const SectionInfo &section : m_manager->sections())
            if (section.first <= index && index <= section.last) {
                sectionName = section.name;
                break;
            }
    }
    emit cursorInfoChanged(position, QPointF(x, y), fromHeightPlot, sectionName);

    Tvl::PEP::ProfileEditPlot *other = fromHeightPlot
        ? static_cast<Tvl::PEP::ProfileEditPlot *>(m_planPlot)
        : m_heightPlot;
    // DBL_MAX stands in for coordinates when there is no position. Otherwise the marker uses the
    // same offset sums as the build functions, so it falls on the corrected point in the other
    // plot.
    if (!position)
        other->showCursorMarkers(DBL_MAX, DBL_MAX, true);
    else if (fromHeightPlot)
        other->showCursorMarkers(position->x + position->dx, position->y + position->dy, true);
    else
        other->showCursorMarkers(position->time, double(position->z) + position->dz, true);
}

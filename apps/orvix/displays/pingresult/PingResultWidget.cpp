#include "displays/pingresult/PingResultWidget.h"

#include "acquisition/items/EsProcSettingsChangeRequest.h"
#include "acquisition/settings/GlobalSettings.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/DetectedObject.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "displaybase/ToolBarActions.h"
#include "displays/pingresult/BlockLimitPairDefs.h"
#include "displays/pingresult/DiaSetupPingResultWidget.h"
#include "math/Bearings.h"
#include "onlinegrid/GridHandling.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/systems/SystemObservations.h"
#include "view/TvlProfilePlot.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numeric>

namespace Display {

namespace {

using Tvl::SurveyConfig::SystemBase;

bool isMultibeamKind(const SystemBase *system)
{
    return system
        && (system->getKind() == Tvl::SurveyConfig::SystemKindMultibeam
            || system->getKind() == Tvl::SurveyConfig::SystemKindLaser);
}

QPixmap transducerIcon(const QColor &colour, int size)
{
    const QImage source = QImage(QStringLiteral(":/Orvix/Resources/sbe-td-bw.png"))
                              .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    QImage tinted(source.size(), QImage::Format_ARGB32);
    tinted.fill(Qt::transparent);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(source.pixel(x, y)) != 0)
                tinted.setPixelColor(x, y, colour);
        }
    }
    QPixmap pixmap(source.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, tinted);
    // The icon's dark lines stay dark, its light body takes the colour.
    painter.setCompositionMode(QPainter::CompositionMode_Darken);
    painter.drawImage(0, 0, source);
    return pixmap;
}

QPixmap beamBlock(const QColor &colour, int size)
{
    QPixmap pixmap(std::max(1, 5 * size), std::max(1, (3 * size) / 2));
    pixmap.fill(colour);
    return pixmap;
}

QCPCurve *newCurve(QCustomPlot *plot)
{
    auto *curve = new QCPCurve(plot->xAxis, plot->yAxis);
    curve->setSelectable(QCP::stNone);
    return curve;
}

// (starboard, forward) of a grid offset from the pose.
std::pair<double, double> rotated(double de, double dn, double heading)
{
    Tvl::Math::rotate2D(de, dn, heading);
    return {de, dn};
}

double gapOrValue(double v)
{
    return v == DBL_MAX ? std::numeric_limits<double>::quiet_NaN() : v;
}

QString joined(const std::vector<PingResultWidget::StatusEntry> &entries,
    int PingResultWidget::StatusEntry::*field)
{
    QStringList parts;
    for (const auto &e : entries)
        parts << QString::number(e.*field);
    return parts.join(QLatin1Char(','));
}

} // namespace

PingResultWidget::PingResultWidget(QWidget *parent)
    : OrvixWidgetBase(parent)
{
    buildForm();
}

PingResultWidget::~PingResultWidget() = default;

void PingResultWidget::buildForm()
{
    setObjectName(QStringLiteral("PingResultWidget"));
    resize(556, 358);
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/multibeam.png")));
    setWindowTitle(tr("Ping Result Display"));

    auto *central = new QWidget(this);
    auto *layout = new QGridLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_plot = new Tvl::View::TvlProfilePlot(central);
    m_plot->setObjectName(QStringLiteral("plotGraph"));
    layout->addWidget(m_plot, 0, 0);
    setCentralWidget(central);

    QToolBar *toolBar = addDisplayToolBar(this);
    const auto make = [&](const char *name, const QString &text, const QString &tip,
                          const char *icon, bool checkable) {
        return addToolAction(toolBar, this, name, text, tip, icon, checkable);
    };
    m_actionSetup = make("actionSetup", tr("Setup display..."), tr("Setup display"),
        ":/Orvix/Resources/view-properties.png", false);
    m_actionShowRejections = make("actionShowRejections", tr("Show Rejections"),
        tr("Show or Hide Rejected Beams"), ":/Orvix/Resources/ShowRejectedPoints.png", true);
    m_actionZoomAll = make("actionZoomAll", tr("Zoom All"), tr("Zoom to the extents"),
        ":/Orvix/Resources/zoom-fit-best-3.png", false);
    m_actionClear = make("actionClear", tr("Clear"), tr("Clear the graphs"),
        ":/Orvix/Resources/dialog-close.png", false);
    m_actionTrackData = make("actionTrackData", tr("Track Depth"), tr("Track Data"),
        ":/Orvix/Resources/Tracking.png", true);
    toolBar->addSeparator();
    m_selector = new Tvl::Widgets::QCheckComboBox(toolBar);
    toolBar->addWidget(m_selector);

    connect(m_actionSetup, &QAction::triggered, this, &PingResultWidget::onSetup);
    connect(m_actionZoomAll, &QAction::triggered, this, &PingResultWidget::zoomAll);
    connect(m_actionClear, &QAction::triggered, this, &PingResultWidget::rebuild);
    connect(m_actionShowRejections, &QAction::triggered, this, &PingResultWidget::onShowRejections);
    connect(m_actionTrackData, &QAction::triggered, this, &PingResultWidget::onTrackData);
    connect(&m_addIn, &Blocking::PingBlockingAddIn::onPairMinMaxChanged, this,
        &PingResultWidget::onPairChanged);
    connect(m_selector, &Tvl::Widgets::QCheckComboBox::checkedItemsChanged, this,
        &PingResultWidget::onSelectorChanged);
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnMouseMove, this,
        [this](QPointF position) { emit cursorMessage(cursorText(position)); });
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnRightMouseButtonUp, this,
        &PingResultWidget::onRightButtonUp);

    m_plot->addAddIn(&m_addIn);
    m_plot->setInteractionMode(0);
    m_plot->setBackground(Qt::white);
    m_plot->setPlottingHint(QCP::phFastPolylines, true);
    m_plot->setPlottingHint(QCP::phImmediateRefresh, false);
    m_plot->xAxis->setNumberPrecision(2);
    m_plot->yAxis->setNumberPrecision(2);
    QCPLayer *current = m_plot->currentLayer();
    m_plot->QCustomPlot::addLayer(QStringLiteral("LABEL"), current, QCustomPlot::limAbove);
    m_plot->QCustomPlot::addLayer(QStringLiteral("TPU"), m_plot->layer(QStringLiteral("LABEL")),
        QCustomPlot::limAbove);
    m_plot->QCustomPlot::addLayer(QStringLiteral("MBE"), m_plot->layer(QStringLiteral("TPU")),
        QCustomPlot::limAbove);
    m_plot->QCustomPlot::addLayer(QStringLiteral("SBE"), m_plot->layer(QStringLiteral("MBE")),
        QCustomPlot::limAbove);
    m_plot->setCurrentLayer(current);

    m_altitude = new QCPItemText(m_plot);
    m_altitude->position->setType(QCPItemPosition::ptAxisRectRatio);
    m_altitude->setText(QStringLiteral("0.0"));
    m_altitude->setFont(QFont(font().family(), 16));
    m_altitude->setVisible(false);
    m_altitude->setLayer(QStringLiteral("LABEL"));

    m_statusLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_statusLabel, 1);
}

void PingResultWidget::initialise(const DisplayInit &init)
{
    applyConfiguration(init.configuration);
    setSettings(init.settings);
    onGlobalSettings(init.globalSettings);
    rebuild();
}

void PingResultWidget::onSurveyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    if (applyConfiguration(configuration))
        rebuild();
}

bool PingResultWidget::applyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    using namespace Tvl::SurveyConfig;
    const uint32_t changes = m_configured ? m_configuration.compareChanges(configuration)
                                          : ~uint32_t(0);
    if (changes == 0)
        return false;
    bool rebuildWanted = false;
    if (changes & (ConfigChangeDevices | ConfigChangeVehicleSystems)) {
        m_availableIds.clear();
        m_availableNames.clear();
        m_centreLocation.clear();
        m_poses.clear();
        for (const SystemBase *system : configuration.getSoundingSystems(true)) {
            if (!system->isEnabled())
                continue;
            m_availableIds.push_back(system->getId());
            m_availableNames << system->getName();
            const auto *observing = dynamic_cast<const SystemObservations *>(system);
            if (!observing || observing->getObservations().isEmpty())
                continue;
            const Vehicle *vehicle
                = configuration.getVehicleOfOffset(observing->getObservations().first().getOffsetId());
            if (!vehicle)
                continue;
            if (const OffsetLocation *centre = findOffsetLocationAt(vehicle->getOffsets(), 0.0, 0.0, 0.0))
                m_centreLocation[system->getId()] = centre->getId();
        }
        m_configuration = configuration;
        reconcileSelection();
        refillSelector();
        rebuildWanted = true;
    } else {
        rebuildWanted = (changes & (ConfigChangeEsProcessing | 0x10000)) != 0;
    }
    m_configuration = configuration;
    m_configured = true;
    return rebuildWanted;
}

void PingResultWidget::reconcileSelection()
{
    if (m_selection.empty() || m_availableIds.size() == 1) {
        m_selection = m_availableIds;
        return;
    }
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(),
                          [this](int id) {
                              return std::find(m_availableIds.begin(), m_availableIds.end(), id)
                                  == m_availableIds.end();
                          }),
        m_selection.end());
}

void PingResultWidget::refillSelector()
{
    const QSignalBlocker blocker(m_selector);
    m_selector->clear();
    for (size_t i = 0; i < m_availableIds.size(); ++i) {
        if (!m_configuration.getSystem(m_availableIds[i]))
            continue;
        m_selector->addItemWithLabel(m_availableNames[int(i)], m_availableNames[int(i)],
            m_availableIds[i]);
    }
    m_selector->setEnabled(m_selector->count() > 1);
}

QVariantMap PingResultWidget::getSettings() const
{
    QVariantMap map;
    map[QStringLiteral("SelectedSystemCount")] = int(m_selection.size());
    for (size_t i = 0; i < m_selection.size(); ++i)
        map[QStringLiteral("SelectedSystem%1").arg(i + 1)] = m_selection[i];
    map[QStringLiteral("XAxisMin")] = m_plot->xAxis->range().lower;
    map[QStringLiteral("XAxisMax")] = m_plot->xAxis->range().upper;
    map[QStringLiteral("YAxisMin")] = m_plot->yAxis->range().lower;
    map[QStringLiteral("YAxisMax")] = m_plot->yAxis->range().upper;
    m_settings.writeTo(map);
    return map;
}

void PingResultWidget::setSettings(const QVariantMap &map)
{
    m_selection.clear();
    if (map.contains(QStringLiteral("SelectedSystemCount"))) {
        // Each id has its own key, so more ids than keys is damage.
        const qint64 count = std::min<qint64>(
            map.value(QStringLiteral("SelectedSystemCount")).toLongLong(), map.size());
        for (int i = 1; i <= count; ++i) {
            const int id = map.value(QStringLiteral("SelectedSystem%1").arg(i)).toInt();
            if (id != 0)
                m_selection.push_back(id);
        }
    }
    reconcileSelection();
    const auto range = [&](const char *lo, const char *hi, QCPAxis *axis) {
        if (map.contains(QLatin1String(lo)) && map.contains(QLatin1String(hi))) {
            const double a = map.value(QLatin1String(lo)).toDouble();
            const double b = map.value(QLatin1String(hi)).toDouble();
            axis->setRange(std::min(a, b), std::max(a, b));
        }
    };
    range("XAxisMin", "XAxisMax", m_plot->xAxis);
    range("YAxisMin", "YAxisMax", m_plot->yAxis);
    m_settings.readFrom(map);
    if (!m_availableIds.empty()
        && std::find(m_availableIds.begin(), m_availableIds.end(), m_settings.altitudeLabelSystemId)
            == m_availableIds.end())
        m_settings.altitudeLabelSystemId = m_availableIds.front();
}

void PingResultWidget::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings)
{
    const int precision = settings.ItemFormatting.FmtVariousPrecision;
    if (settings.BackgroundColor == m_plot->backgroundColor()
        && precision == m_plot->xAxis->numberPrecision())
        return;
    m_plot->setBackgroundColor(settings.BackgroundColor);
    m_plot->setBackground(settings.BackgroundColor);
    m_plot->xAxis->setNumberPrecision(precision);
    m_plot->yAxis->setNumberPrecision(precision);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void PingResultWidget::applySettings(const sPingResultSettings &settings)
{
    if (settings == m_settings)
        return;
    m_settings = settings;
    rebuild();
}

void PingResultWidget::rebuild()
{
    m_selector->setCheckedItemIds(m_selection);
    m_plot->clearPlottables();
    m_sets.clear();
    m_status.clear();
    m_trackingId = 0;
    std::map<int, QColor> colours;
    const bool tpu = m_configuration.isTpuEnabled() && m_settings.drawTpu;
    const QColor palette[] = {m_settings.fpColor1, m_settings.fpColor2, m_settings.fpColor3,
        m_settings.fpColor4};
    const int size = m_settings.fpPointSize;
    for (int id : m_selection) {
        if (id <= 0)
            continue;
        const SystemBase *system = m_configuration.getSystem(id);
        const bool multibeam = isMultibeamKind(system);
        const QColor colour = palette[std::min<size_t>(m_status.size(), 3)];
        PlotSet set;
        set.systemId = id;
        // Creation order gives the drawing order within each layer.
        if (tpu) {
            set.bandLower = new QCPGraph(m_plot->xAxis, m_plot->yAxis);
            set.bandUpper = new QCPGraph(m_plot->xAxis, m_plot->yAxis);
            QColor fill = colour;
            fill.setAlpha(20);
            for (QCPGraph *g : {set.bandLower, set.bandUpper}) {
                g->setSelectable(QCP::stNone);
                g->setPen(QPen(QColor(180, 180, 180), 1, Qt::DotLine));
                g->setLayer(QStringLiteral("TPU"));
            }
            set.bandLower->setBrush(fill);
            set.bandLower->setChannelFillGraph(set.bandUpper);
        }
        set.gridRef = newCurve(m_plot);
        set.gridRef->setPen(QPen(m_settings.gridRefColor, m_settings.gridRefLineSize));
        set.gridRef->setVisible(m_settings.drawGridRef);
        set.gridMean = newCurve(m_plot);
        set.gridMean->setPen(QPen(m_settings.gridMeanColor, m_settings.gridMeanLineSize));
        set.gridMean->setVisible(m_settings.drawGridMean);
        set.accepted = newCurve(m_plot);
        set.accepted->setLineStyle(QCPCurve::lsNone);
        set.accepted->setLayer(multibeam ? QStringLiteral("MBE") : QStringLiteral("SBE"));
        if (multibeam) {
            set.accepted->setScatterStyle(
                QCPScatterStyle(QCPScatterStyle::ssSquare, colour, colour, size));
            m_trackingId = id;
        } else {
            set.accepted->setScatterStyle(QCPScatterStyle(beamBlock(colour, size)));
            if (m_trackingId == 0)
                m_trackingId = id;
        }
        colours[id] = colour;
        set.rejected = newCurve(m_plot);
        set.rejected->setLineStyle(QCPCurve::lsNone);
        set.rejected->setScatterStyle(QCPScatterStyle(
            QCPScatterStyle::ssSquare, m_settings.rejectedColor, m_settings.rejectedColor, size));
        set.rejected->setVisible(m_settings.drawRejectedBeams);
        set.reference = newCurve(m_plot);
        set.reference->setLineStyle(QCPCurve::lsNone);
        set.reference->setScatterStyle(QCPScatterStyle(transducerIcon(colour, 4 * size)));
        set.objects = newCurve(m_plot);
        set.objects->setLineStyle(QCPCurve::lsNone);
        set.objects->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssPlusCircle, QPen(Qt::black, 4), Qt::NoBrush, 25));
        m_sets.push_back(set);
        m_status.push_back({id, 0, 0, 0});
    }
    placeAltitudeLabel();
    if (!m_settings.trackData)
        m_trackingId = 0;
    m_actionTrackData->setChecked(m_settings.trackData);
    const SystemBase *tracked = m_trackingId ? m_configuration.getSystem(m_trackingId) : nullptr;
    m_actionTrackData->setToolTip(tracked
            ? QStringLiteral("Tracking System '") + tracked->getName() + QLatin1Char('\'')
            : QStringLiteral("Tracking Disabled"));
    m_addIn.setBlockLimitPairs(
        Blocking::createBlockLimitPairDefs(m_configuration, &m_selection),
        m_settings.viewMode == 1 && m_settings.showBlockingLimits);
    m_addIn.setReadOnly(!m_settings.editBlockingLimits);
    m_addIn.setPairColors(colours);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
    m_actionShowRejections->setChecked(m_settings.drawRejectedBeams);
}

void PingResultWidget::placeAltitudeLabel()
{
    m_altitude->setVisible(m_settings.altitudeLabelShow);
    m_altitude->setFont(QFont(font().family(), m_settings.altitudeLabelFontSize));
    m_altitude->setColor(m_settings.altitudeColor);
    m_altitude->setPositionAlignment(Qt::Alignment(int(m_settings.altitudeLabelPlacement)));
    QPointF at(0.0, 0.0);
    switch (m_settings.altitudeLabelPlacement) {
    case 34:
        at = {0.99, 0.0};
        break;
    case 36:
        at = {0.5, 0.0};
        break;
    case 65:
        at = {0.0, 0.99};
        break;
    case 66:
        at = {0.99, 0.99};
        break;
    case 68:
        at = {0.5, 0.99};
        break;
    case 132:
        at = {0.5, 0.5};
        break;
    default:
        break;
    }
    m_altitude->position->setCoords(at.x(), at.y());
}

const PingResultWidget::PlotSet *PingResultWidget::plotSetOf(int systemId) const
{
    for (const PlotSet &set : m_sets) {
        if (set.systemId == systemId)
            return &set;
    }
    return nullptr;
}

bool PingResultWidget::isSelected(int systemId) const
{
    return std::find(m_selection.begin(), m_selection.end(), systemId) != m_selection.end();
}

QCPCurve *PingResultWidget::acceptedCurve(int id) const
{
    const PlotSet *s = plotSetOf(id);
    return s ? s->accepted : nullptr;
}

QCPCurve *PingResultWidget::rejectedCurve(int id) const
{
    const PlotSet *s = plotSetOf(id);
    return s ? s->rejected : nullptr;
}

QCPCurve *PingResultWidget::referenceCurve(int id) const
{
    const PlotSet *s = plotSetOf(id);
    return s ? s->reference : nullptr;
}

QCPCurve *PingResultWidget::objectCurve(int id) const
{
    const PlotSet *s = plotSetOf(id);
    return s ? s->objects : nullptr;
}

QCPCurve *PingResultWidget::gridMeanCurve(int id) const
{
    const PlotSet *s = plotSetOf(id);
    return s ? s->gridMean : nullptr;
}

bool PingResultWidget::hasTpuBand(int id) const
{
    const PlotSet *s = plotSetOf(id);
    return s && s->bandLower && s->bandUpper;
}

PingResultWidget::Pose PingResultWidget::referencePose() const
{
    return m_poses.empty() ? Pose() : m_poses.begin()->second;
}

void PingResultWidget::updatePoses(const Tvl::Data::VehiclePosResult &result)
{
    for (const auto &[systemId, locationId] : m_centreLocation) {
        const auto *position = result.getOffsetPosition(locationId);
        if (!position)
            return;
        m_poses[systemId] = {result.gridHeading, position->heightWL, position->easting,
            position->northing, position->height};
    }
}

void PingResultWidget::onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages)
{
    std::map<int, StatusEntry> drawn;
    bool objectDrawn = false;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        switch (it->dataKind()) {
        case 100:
            if (const auto *ping = it->dataAs<Tvl::Data::PingResult>()) {
                if (drawn.count(ping->systemId) || !drawPing(*ping))
                    break;
                track(*ping);
                updateAltitude(*ping);
                drawn[ping->systemId] = {ping->systemId, ping->pingNumber,
                    int(ping->beams.size()), ping->countRejectedBeams()};
            }
            break;
        case 101:
            if (const auto *result = it->dataAs<Tvl::Data::VehiclePosResult>())
                updatePoses(*result);
            break;
        case 103:
            if (const auto *object = it->dataAs<Tvl::Data::DetectedObject>()) {
                if (!objectDrawn)
                    objectDrawn = drawObject(*object);
            }
            break;
        default:
            break;
        }
    }
    if (!drawn.empty() || objectDrawn)
        m_plot->replot(QCustomPlot::rpQueuedReplot);
    if (!drawn.empty()) {
        for (StatusEntry &entry : m_status) {
            const auto found = drawn.find(entry.systemId);
            if (found != drawn.end())
                entry = found->second;
        }
        m_statusLabel->setText(statusText());
    }
}

bool PingResultWidget::drawPing(const Tvl::Data::PingResult &ping)
{
    const PlotSet *set = plotSetOf(ping.systemId);
    if (!set || !isSelected(ping.systemId))
        return false;
    const Pose pose = referencePose();
    for (QCPCurve *c : {set->accepted, set->rejected, set->reference, set->gridMean, set->gridRef})
        c->data()->clear();
    if (set->bandLower) {
        set->bandLower->data()->clear();
        set->bandUpper->data()->clear();
    }
    const bool relative = m_settings.relative;
    if (m_settings.viewMode == 0) {
        const auto place = [&](double e, double n) -> std::pair<double, double> {
            if (!relative)
                return {e, n};
            return rotated(e - pose.easting, n - pose.northing, pose.heading);
        };
        const auto td = place(ping.tdEasting, ping.tdNorthing);
        set->reference->addData(td.first, td.second);
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            const auto p = place(beam.easting, beam.northing);
            ((beam.flags & 0x01) ? set->rejected : set->accepted)->addData(p.first, p.second);
        }
    } else if (m_settings.viewMode == 1) {
        const bool gridLines = m_settings.drawGridMean || m_settings.drawGridRef;
        m_across.clear();
        const double dz = relative ? pose.height : 0.0;
        const double tdAcross
            = rotated(ping.tdEasting - pose.easting, ping.tdNorthing - pose.northing, pose.heading)
                  .first;
        const double tdHeight = ping.tdHeight - dz;
        set->reference->addData(tdAcross, tdHeight);
        m_addIn.setReferencePoint(ping.systemId, tdAcross, tdHeight, true);
        for (const Tvl::Data::PingBeam &beam : ping.beams) {
            const double across
                = rotated(beam.easting - pose.easting, beam.northing - pose.northing, pose.heading)
                      .first;
            const double height = Tvl::Data::getBeamZ(beam) - dz;
            if (beam.flags & 0x01) {
                set->rejected->addData(across, height);
            } else {
                set->accepted->addData(across, height);
                if (set->bandLower) {
                    set->bandLower->addData(across, height - beam.tvu);
                    set->bandUpper->addData(across, height + beam.tvu);
                }
            }
            if (gridLines)
                m_across.push_back(across);
        }
        if (gridLines) {
            QVector<double> mean(int(m_across.size()), DBL_MAX);
            QVector<double> ref(int(m_across.size()), DBL_MAX);
            if (m_settings.drawGridMean)
                mean = GridHandling::instance().gridValuesForPing(ping, m_settings.gridLayerId1);
            if (m_settings.drawGridRef)
                ref = GridHandling::instance().gridValuesForPing(ping, m_settings.gridLayerId2);
            std::vector<size_t> order(m_across.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(),
                [this](size_t a, size_t b) { return m_across[a] < m_across[b]; });
            for (size_t i : order) {
                if (int(i) < mean.size())
                    set->gridMean->addData(m_across[i], gapOrValue(mean[int(i)]));
                if (int(i) < ref.size())
                    set->gridRef->addData(m_across[i], gapOrValue(ref[int(i)]));
            }
        }
    }
    return true;
}

bool PingResultWidget::drawObject(const Tvl::Data::DetectedObject &object)
{
    const PlotSet *set = plotSetOf(object.sourceId);
    if (!set || !isSelected(object.sourceId))
        return false;
    const Pose pose = referencePose();
    set->objects->data()->clear();
    if (m_settings.viewMode == 0) {
        if (m_settings.relative) {
            const auto p
                = rotated(object.centerEasting - pose.easting, object.centerNorthing - pose.northing, pose.heading);
            set->objects->addData(p.first, p.second);
        } else {
            set->objects->addData(object.centerEasting, object.centerNorthing);
        }
    } else if (m_settings.viewMode == 1) {
        const double across
            = rotated(object.centerEasting - pose.easting, object.centerNorthing - pose.northing, pose.heading)
                  .first;
        set->objects->addData(across, object.centerHeight);
    }
    return true;
}

void PingResultWidget::track(const Tvl::Data::PingResult &ping)
{
    if (!m_settings.trackData || ping.systemId != m_trackingId)
        return;
    const PlotSet *set = plotSetOf(ping.systemId);
    QCPCurve *source = set->accepted;
    if (source->data()->isEmpty() && m_settings.drawRejectedBeams)
        source = set->rejected;
    if (source->data()->isEmpty())
        return;
    double sum = 0.0;
    for (const QCPCurveData &d : *source->data())
        sum += d.value;
    const double mean = sum / source->data()->size();
    const QCPRange range = m_plot->yAxis->range();
    if (std::abs(mean - range.center()) > 0.2 * range.size())
        m_plot->yAxis->setRange(mean - range.size() / 2.0, mean + range.size() / 2.0);
}

void PingResultWidget::updateAltitude(const Tvl::Data::PingResult &ping)
{
    if (!m_settings.altitudeLabelShow || ping.systemId != m_settings.altitudeLabelSystemId)
        return;
    m_altitude->setText(QString::number(ping.nadirAltitude(), 'f', m_settings.altitudeLabelPrecision));
}

QString PingResultWidget::statusText() const
{
    return QStringLiteral("Ping Nr: ") + joined(m_status, &StatusEntry::pingNumber)
        + QStringLiteral(" Beam Count: ") + joined(m_status, &StatusEntry::beamCount)
        + QStringLiteral(" (Rejected:") + joined(m_status, &StatusEntry::rejectedCount)
        + QLatin1Char(')');
}

QString PingResultWidget::cursorText(const QPointF &position) const
{
    const bool aft = m_settings.viewMode == 1;
    return (aft ? QStringLiteral("Across:") : QStringLiteral("X:"))
        + QString::number(position.x(), 'f', 2)
        + (aft ? QStringLiteral(" Height:") : QStringLiteral(" Y:"))
        + QString::number(position.y(), 'f', 2);
}

void PingResultWidget::zoomAll()
{
    m_plot->zoomAllWithMargin(10.0);
    const QCPRange x = m_plot->xAxis->range();
    if (x.size() < 1.0)
        m_plot->xAxis->setRange(x.center() - 0.5, x.center() + 0.5);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void PingResultWidget::onShowRejections(bool on)
{
    m_settings.drawRejectedBeams = on;
    for (const PlotSet &set : m_sets)
        set.rejected->setVisible(on);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void PingResultWidget::onTrackData(bool on)
{
    m_settings.trackData = on;
    rebuild();
}

void PingResultWidget::onSelectorChanged(const std::vector<int> &ids)
{
    if (ids == m_selection)
        return;
    m_selection = ids;
    rebuild();
}

void PingResultWidget::onSetup()
{
    DiaSetupPingResultWidget dialog(
        m_settings, m_availableIds, m_availableNames, m_configuration.isTpuEnabled(), this);
    if (dialog.exec() == QDialog::Accepted)
        applySettings(dialog.settings());
}

void PingResultWidget::onPairChanged(std::vector<int> tags,
    Tvl::SurveyConfig::eBlockingParameter param, double dMin, double dMax)
{
    auto request = std::make_shared<Tvl::OrvixShared::EsProcSettingsChangeRequest>();
    request->time = Tvl::OrvixShared::currentClockTime();
    for (int id : tags)
        request->entries.push_back({id, qint32(param), dMin, dMax});
    emit sendMessageToWorld(Tvl::OrvixShared::OrvixMessage(0, request));
}

void PingResultWidget::onRightButtonUp(QPointF, QPoint screen)
{
    QMenu *menu = popupMenu(true);
    menu->addAction(m_actionShowRejections);
    menu->addAction(m_actionZoomAll);
    menu->addAction(m_actionClear);
    menu->addAction(m_actionTrackData);
    menu->addSeparator();
    menu->addAction(m_actionSetup);
    menu->exec(screen);
}

} // namespace Display

#include "displays/echosounder/ESWidget.h"

#include "acquisition/settings/GlobalSettings.h"
#include "displaybase/ToolBarActions.h"
#include "displays/echosounder/DiaSetupESWidget.h"
#include "displays/echosounder/ESContent.h"
#include "displays/echosounder/ESWidgetWorker.h"
#include "lineplanning/GeoLocatorAddDialog.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "math/ScalarMath.h"
#include "sbe/widgets/TracePlot.h"
#include "view/TvlProfilePlot.h"

#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QToolBar>

#include <cfloat>

namespace Display {

namespace {

constexpr int channel1 = 0;
constexpr int channel2 = 1;
constexpr int rejected1 = 2;
constexpr int rejected2 = 3;
constexpr int refLayer = 4;

} // namespace

ESWidget::ESWidget(QWidget *parent)
    : OrvixWidgetBase(parent)
{
    buildForm();
    preparePlot();
}

ESWidget::~ESWidget() = default;

void ESWidget::buildForm()
{
    setObjectName(QStringLiteral("ESWidget"));
    resize(668, 573);
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/singlebeam.png")));
    setWindowTitle(tr("Echosounder Display"));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setFrameShape(QFrame::NoFrame);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_plot = new Tvl::View::TvlProfilePlot(splitter);
    m_plot->setObjectName(QStringLiteral("plotGraph"));
    QSizePolicy graphPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    graphPolicy.setHorizontalStretch(4);
    m_plot->setSizePolicy(graphPolicy);
    splitter->addWidget(m_plot);
    m_tracePlot = new Tvl::Sbe::TracePlot(splitter);
    m_tracePlot->setObjectName(QStringLiteral("plotTrace"));
    QSizePolicy tracePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tracePolicy.setHorizontalStretch(1);
    m_tracePlot->setSizePolicy(tracePolicy);
    splitter->addWidget(m_tracePlot);
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 0, 0);
    setCentralWidget(central);

    QToolBar *toolBar = addDisplayToolBar(this);
    const auto make = [&](const char *name, const QString &text, const QString &tip, const char *icon) {
        return addToolAction(toolBar, this, name, text, tip, icon, false);
    };
    m_actionSetup = make("actionSetup", tr("Setup Display..."), tr("Setup display"),
        ":/Orvix/Resources/view-properties.png");
    m_actionZoomAll = make("actionZoomAll", tr("Zoom All"), tr("Zoom to extents"),
        ":/Orvix/Resources/zoom-fit-best-3.png");
    m_actionClear = make("actionClear", tr("Clear"), tr("Clear graphs"),
        ":/Orvix/Resources/dialog-close.png");
    m_actionTrack = make("actionTrack", tr("Track the last data"), tr("Track the last data"),
        ":/Orvix/Resources/Tracking.png");
    m_actionTrack->setCheckable(true);
    m_actionTrack->setChecked(true);

    connect(m_actionZoomAll, &QAction::triggered, this, [this] {
        m_plot->zoomAllWithMargin(0.0);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
    });
    connect(m_actionClear, &QAction::triggered, this, &ESWidget::clearDisplay);
    connect(m_actionSetup, &QAction::triggered, this, &ESWidget::runSetup);
    connect(m_actionTrack, &QAction::triggered, this, [this](bool on) { m_settings.Tracking = on; });
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnMouseMove, this,
        [this](QPointF position) { emit cursorMessage(cursorText(position)); });
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnRightMouseButtonUp, this,
        &ESWidget::onRightButtonUp);
    m_plot->addLayer(&m_traceLayer);
    m_fixLayer.setFixMap(&m_fixMarks);
    m_plot->addLayer(&m_fixLayer);
    m_tracePlot->linkVerticalAxis(m_plot, true);
}

void ESWidget::preparePlot()
{
    const auto &view = m_settings.view;
    m_plot->xAxis2->setVisible(true);
    m_plot->yAxis2->setVisible(true);
    m_plot->xAxis2->setTickLabels(false);
    m_plot->yAxis2->setTickLabels(false);
    m_plot->yAxis->grid()->setSubGridVisible(true);
    m_plot->setInteractionMode(0);
    m_plot->setBackgroundColor(view.BackgroundColor);
    // The echogram is painted under the plot's own content.
    m_plot->setBackground(Qt::NoBrush);
    QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
    ticker->setDateTimeSpec(Qt::LocalTime);
    ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
    m_plot->xAxis->setTicker(ticker);
    m_plot->legend->setVisible(false);
    m_plot->setInteraction(QCP::iRangeDrag, true);
    m_plot->setInteraction(QCP::iRangeZoom, false);
    m_plot->clearAll();
    m_curves.clear();
    struct Def
    {
        const char *name;
        QColor colour;
        int width;
        bool visible;
        bool rejected;
    };
    const Tvl::Sbe::sChannelVP &a = view.channels[0];
    const Tvl::Sbe::sChannelVP &b = view.channels[1];
    const Def defs[] = {{"Channel1", a.bathyColor, a.penWidth, a.showBathy, false},
        {"Channel2", b.bathyColor, b.penWidth, b.showBathy, false},
        {"Channel1-Rejected", Qt::magenta, a.penWidth, a.showBathy, true},
        {"Channel2-Rejected", Qt::magenta, b.penWidth, b.showBathy, true},
        {"Ref Layer", view.GridReferenceColor, view.GridReferencePenWidth, view.ShowGridReference,
            false}};
    for (const Def &d : defs) {
        auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        curve->setName(QLatin1String(d.name));
        curve->setSelectable(QCP::stNone);
        curve->setVisible(d.visible);
        curve->setBrush(Qt::NoBrush);
        QPen pen(QBrush(d.colour), d.width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        if (d.rejected) {
            pen.setStyle(Qt::NoPen);
            curve->setLineStyle(QCPCurve::lsNone);
            curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, d.colour, 2 * d.width));
            curve->removeFromLegend();
        }
        curve->setPen(pen);
        m_curves.push_back(curve);
    }
}

void ESWidget::setColorMapCollection(const Tvl::View::ColorMapCollection &collection)
{
    m_colorMaps = collection;
}

QVariantMap ESWidget::getSettings() const
{
    QVariantMap map;
    map[QStringLiteral("TimeSpan")] = m_settings.TimeSpan;
    map[QStringLiteral("SbeSystem1")] = m_settings.SbeSystem1;
    map[QStringLiteral("SbeSystem2")] = m_settings.SbeSystem2;
    map[QStringLiteral("TracePlotWidth")] = m_tracePlot->width();
    map[QStringLiteral("Tracking")] = m_settings.Tracking;
    map[QStringLiteral("HeightTracking")] = m_settings.HeightTracking;
    map[QStringLiteral("YAxisMin")] = m_plot->yAxis->range().lower;
    map[QStringLiteral("YAxisMax")] = m_plot->yAxis->range().upper;
    m_settings.view.toVariantMap(map);
    return map;
}

void ESWidget::setSettings(const QVariantMap &map)
{
    if (map.contains(QStringLiteral("TimeSpan")))
        m_settings.TimeSpan = map.value(QStringLiteral("TimeSpan")).toInt();
    m_settings.SbeSystem1 = map.value(QStringLiteral("SbeSystem1"), 0).toInt();
    m_settings.SbeSystem2 = map.value(QStringLiteral("SbeSystem2"), 0).toInt();
    m_settings.Tracking = map.value(QStringLiteral("Tracking"), true).toBool();
    if (map.contains(QStringLiteral("HeightTracking")))
        m_settings.HeightTracking = map.value(QStringLiteral("HeightTracking")).toInt();
    if (map.contains(QStringLiteral("YAxisMin")) && map.contains(QStringLiteral("YAxisMax"))) {
        const double a = map.value(QStringLiteral("YAxisMin")).toDouble();
        const double b = map.value(QStringLiteral("YAxisMax")).toDouble();
        m_plot->yAxis->setRange(std::min(a, b), std::max(a, b));
    }
    m_settings.view.fromVariantMap(map, m_colorMaps);
    m_settings.view.DolMethod = 2;
    // Both channels keep an entry; one missing from the map takes the defaults.
    m_settings.view.channels.resize(2);
}

void ESWidget::initialise(const DisplayInit &init)
{
    setSettings(init.settings);
    m_configuration = init.configuration;
    m_settings.view.BackgroundColor = init.globalSettings.BackgroundColor;
    validateSystems(true);
    apply();
}

void ESWidget::onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    const uint32_t changes = m_configuration.compareChanges(configuration);
    m_configuration = configuration;
    if ((changes & (Tvl::SurveyConfig::ConfigChangeDevices | Tvl::SurveyConfig::ConfigChangeVehicleSystems))
        && validateSystems(true))
        apply();
}

void ESWidget::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings)
{
    m_settings.view.BackgroundColor = settings.BackgroundColor;
}

bool ESWidget::validateSystems(bool fill)
{
    bool changed = false;
    for (int *id : {&m_settings.SbeSystem1, &m_settings.SbeSystem2}) {
        if (*id == 0)
            continue;
        const auto *system = m_configuration.getSystem(*id);
        if (!system || system->getKind() != Tvl::SurveyConfig::SystemKindSinglebeam
            || !system->isEnabled()) {
            *id = 0;
            changed = true;
        }
    }
    if (fill && m_settings.SbeSystem1 == 0 && m_settings.SbeSystem2 == 0) {
        int *next[] = {&m_settings.SbeSystem1, &m_settings.SbeSystem2};
        int n = 0;
        for (const auto *system : m_configuration.getSystems(Tvl::SurveyConfig::SystemKindSinglebeam)) {
            if (n < 2 && system->isEnabled()) {
                *next[n++] = system->getId();
                changed = true;
            }
        }
    }
    return changed;
}

void ESWidget::applySettings(const sESSettings &settings)
{
    m_settings = settings;
    m_settings.view.DolMethod = 2;
    m_settings.view.channels.resize(2);
    apply();
}

void ESWidget::apply()
{
    auto &view = m_settings.view;
    m_plot->setBackgroundColor(view.BackgroundColor);
    m_actionTrack->setChecked(m_settings.Tracking);
    view.channels[0].systemId = m_settings.SbeSystem1;
    view.channels[1].systemId = m_settings.SbeSystem2;
    m_curves[channel1]->setVisible(m_settings.SbeSystem1 != 0 && view.channels[0].showBathy);
    m_curves[channel2]->setVisible(m_settings.SbeSystem2 != 0 && view.channels[1].showBathy);
    m_curves[refLayer]->setVisible(view.ShowGridReference);
    m_curves[channel1]->setPen(QPen(view.channels[0].bathyColor, view.channels[0].penWidth));
    m_curves[channel2]->setPen(QPen(view.channels[1].bathyColor, view.channels[1].penWidth));
    m_curves[refLayer]->setPen(QPen(QBrush(view.GridReferenceColor), view.GridReferencePenWidth,
        Qt::PenStyle(view.GridReferenceLineType)));
    m_fixLayer.setSettings(view);
    m_fixLayer.refresh();
    m_plot->replot(QCustomPlot::rpQueuedReplot);
    m_tracePlot->clearPlottables();
    m_tracePlot->setSettings(view);
    m_tracePlot->replot(QCustomPlot::rpQueuedReplot);
}

void ESWidget::runSetup()
{
    DiaSetupESWidget dialog(m_configuration, m_settings, m_colorMaps, this);
    connect(&dialog, &DiaSetupESWidget::settingsApplied, this,
        [this](const sESSettings &settings) { applySettings(settings); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    sESSettings chosen = dialog.settings();
    chosen.view.DolMethod = 2;
    if (chosen != m_settings)
        applySettings(chosen);
}

OrvixWidgetWorker *ESWidget::createWorker(int queueLimit)
{
    return new ESWidgetWorker(queueLimit);
}

Tvl::OrvixShared::GuiMessage ESWidget::createRequest()
{
    auto request = std::make_shared<ESContentRequest>();
    request->clear = m_clearRequest;
    request->settings = m_settings;
    m_clearRequest = false;
    Tvl::OrvixShared::GuiMessage message;
    message.content = request;
    return message;
}

void ESWidget::onOwnContent(const Tvl::OrvixShared::GuiMessage &message)
{
    if (const auto *reply = dynamic_cast<const ESContentReply *>(message.content.get()))
        drawReply(*reply);
}

void ESWidget::drawReply(const ESContentReply &reply)
{
    const auto &view = m_settings.view;
    if (m_plot->backgroundColor() != view.BackgroundColor) {
        m_plot->setBackgroundColor(view.BackgroundColor);
        m_tracePlot->setSettings(view);
        m_plot->replot(QCustomPlot::rpQueuedReplot);
        m_tracePlot->replot(QCustomPlot::rpQueuedReplot);
    }
    if (reply.tiles.empty() && reply.soundings.empty())
        return;
    m_traceLayer.addTiles(reply.tiles, m_settings.TimeSpan);
    drawTraces(reply);
    double newest = 0.0;
    double sum = 0.0;
    int counted = 0;
    for (const ESSounding &s : reply.soundings) {
        int index = -1;
        if (s.systemId == m_settings.SbeSystem1)
            index = s.rejected ? rejected1 : channel1;
        else if (s.systemId == m_settings.SbeSystem2)
            index = s.rejected ? rejected2 : channel2;
        if (index >= 0) {
            m_curves[size_t(index)]->addData(s.time, s.time, s.height);
            newest = std::max(newest, s.time);
        }
        if (view.ShowGridReference && s.gridReferenceHeight != DBL_MAX)
            m_curves[refLayer]->addData(s.time, s.time, s.gridReferenceHeight);
        const int ht = m_settings.HeightTracking;
        if (!s.rejected && s.pingReferenceHeight - s.height > 0.25
            && (ht == -1 || (ht == 1 && s.systemId == m_settings.SbeSystem1)
                || (ht == 2 && s.systemId == m_settings.SbeSystem2))) {
            sum += s.height;
            ++counted;
        }
        if (s.systemId == m_settings.SbeSystem1)
            m_track.push_back({s.easting, s.northing, s.height, s.time});
    }
    if (view.ShowFixMarks) {
        for (const Tvl::Data::FixResult &fix : reply.fixes)
            m_fixMarks[fix.time] = {fix.time, fix.fixNumber, 0.0, 0.0, fix.time, fix.fixLabel()};
    }
    if (newest != 0.0) {
        const double cut = newest - m_settings.TimeSpan;
        m_fixMarks.erase(m_fixMarks.begin(), m_fixMarks.lower_bound(cut));
        for (QCPCurve *curve : m_curves)
            curve->data()->removeBefore(cut);
        // The newest point before the cut stays for the interpolation.
        auto first = std::lower_bound(m_track.begin(), m_track.end(), cut,
            [](const TrackPoint &p, double t) { return p.time < t; });
        if (first != m_track.begin())
            m_track.erase(m_track.begin(), first - 1);
    }
    if (m_settings.Tracking && newest != 0.0) {
        m_plot->xAxis->setRange(newest - m_settings.TimeSpan, newest);
        if (m_settings.HeightTracking != 0 && counted > 0) {
            const QCPRange y = m_plot->yAxis->range();
            const double m = sum / counted;
            if (m < y.center() - 0.4 * y.size() || m > y.center() + 0.4 * y.size())
                m_plot->yAxis->setRange(m - y.size() / 2.0, m + y.size() / 2.0);
        }
    }
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void ESWidget::drawTraces(const ESContentReply &reply)
{
    if (m_tracePlot->width() <= 0)
        return;
    bool anyVisible = false;
    for (int i = 0; i < m_tracePlot->plottableCount(); ++i)
        anyVisible = anyVisible || m_tracePlot->plottable(i)->visible();
    m_tracePlot->clearPlottables();
    m_tracePlot->resetValueRange();
    m_tracePlot->addTrace(reply.latestTrace1);
    m_tracePlot->addTrace(reply.latestTrace2);
    const double lo = m_tracePlot->minValue;
    const double hi = m_tracePlot->maxValue;
    const QCPRange shown = m_tracePlot->xAxis->range();
    if (lo <= hi && (!anyVisible || lo < shown.lower || hi > shown.upper))
        m_tracePlot->xAxis->setRange(lo, hi);
    m_tracePlot->yAxis->setRange(m_plot->yAxis->range());
    m_tracePlot->replot(QCustomPlot::rpQueuedReplot);
}

void ESWidget::clearDisplay()
{
    m_traceLayer.clear();
    m_fixLayer.clear();
    m_fixMarks.clear();
    m_track.clear();
    preparePlot();
    apply();
    m_tracePlot->clearPlottables();
    m_tracePlot->resetValueRange();
    m_tracePlot->replot(QCustomPlot::rpQueuedReplot);
    m_clearRequest = true;
}

QString ESWidget::cursorText(const QPointF &position) const
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(position.x() * 1000.0)))
                                .toLocalTime();
    return QStringLiteral("Time: ") + local.toString(QStringLiteral("hh:mm:ss.zzz"))
        + QStringLiteral(" Z: ") + QString::number(position.y(), 'f', 2);
}

bool ESWidget::trackPositionAt(double time, double &easting, double &northing)
{
    const auto found = std::find_if(
        m_track.begin(), m_track.end(), [time](const TrackPoint &p) { return p.time >= time; });
    if (found == m_track.end() || found == m_track.begin()) {
        emit warning(tr("Add Geo Locator"), tr("Position not found, maybe you pressed outside the traces?"));
        return false;
    }
    const TrackPoint &before = *(found - 1);
    easting = Tvl::Math::interpolateLinear(before.time, found->time, before.easting, found->easting, time, false);
    northing = Tvl::Math::interpolateLinear(before.time, found->time, before.northing, found->northing, time, false);
    return true;
}

bool ESWidget::addGeoLocatorAt(const QPointF &position)
{
    double e = 0.0;
    double n = 0.0;
    if (!trackPositionAt(position.x(), e, n)) {
        QMessageBox::warning(this, tr("Add Geo Locator"),
            tr("Position not found, maybe you pressed outside the traces?"));
        return false;
    }
    GeoLocatorHandling &service = GeoLocatorHandling::instance();
    Tvl::GL::GeoLocator proposal = service.lastGeoLocator();
    proposal.setId(0);
    proposal.setShape(Tvl::Math::Point3D(e, n, position.y()));
    proposal.setDescription(service.nextFreeName());
    return addGeoLocatorWithDialog(proposal, service, this);
}

void ESWidget::onRightButtonUp(QPointF position, QPoint screen)
{
    QMenu *menu = popupMenu(true);
    auto *add = menu->addAction(
        QIcon(QStringLiteral(":/Orvix/Resources/GeoMarkerNew.png")), tr("Add Geo Locator..."));
    add->setProperty("CursorPos", position);
    connect(add, &QAction::triggered, this, [this, position] { addGeoLocatorAt(position); });
    menu->addSeparator();
    menu->addAction(m_actionClear);
    menu->addAction(m_actionTrack);
    menu->addAction(m_actionZoomAll);
    menu->addSeparator();
    menu->addAction(m_actionSetup);
    menu->exec(screen);
}

} // namespace Display

/*
 * Runs the chart display: tool bars and a context menu act on the plot, and replies from a worker
 * feed vehicles, coverage, anchors and the grid. The choices live in m_setup, which applySetup
 * turns into overlays and layer settings. The drawing object holds references to m_setup and
 * m_configuration, so both are assigned before it rebuilds anything. onOwnContent sorts the bus
 * messages, updates the drawing, lets trackVehicle move the view and then replots once. Layer
 * changes made on the plot are copied back into m_setup, or the next applySetup would put the old
 * ones back.
 */
#include "chartview/ChartViewWidget.h"

#include "acquisition/settings/GlobalSettings.h"
#include "chartview/ChartView.h"
#include "chartview/ChartViewContentRequest.h"
#include "chartview/ChartViewMessageContent.h"
#include "chartview/ChartViewRules.h"
#include "chartview/ChartViewWorker.h"
#include "chartview/DiaSetupChartViewWidget.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/DredgeResult.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "grid/widgets/GridLayerSelectionWidget.h"
#include "lineplanning/GeoLocatorAddDialog.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "lineplanning/LinePlanningHandling.h"
#include "math/Rect2D.h"
#include "math/ScalarMath.h"
#include "onlinegrid/GridHandling.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "viewlayers/FeatureLayer.h"
#include "viewlayers/GridViewLayer.h"
#include "viewlayers/LinePlanningLayer.h"

#include <QAction>
#include <QGuiApplication>
#include <QGridLayout>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

#include <cmath>
#include <map>
#include <vector>

namespace {
constexpr double kDegToRad = M_PI / 180.0;

QAction *makeAction(QObject *parent, const char *name, const QString &text, const QString &tip,
    const QString &icon, bool checkable)
{
    auto *action = new QAction(QIcon(QStringLiteral(":/Orvix/Resources/") + icon), text, parent);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    action->setCheckable(checkable);
    return action;
}

// A stored colour may come back as a QColor or as text such as "#ff0000", depending on how the
// settings were kept; both forms are taken.
QColor readColour(const QVariant &value)
{
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor(value.toString());
}

// An absent key leaves the field as it was, so settings written without a newer key keep the
// current value instead of falling to zero.
template <typename T> void readIf(const QVariantMap &map, const char *key, T &field)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it != map.constEnd())
        field = it->value<T>();
}

void readColourIf(const QVariantMap &map, const char *key, QColor &field)
{
    const auto it = map.constFind(QLatin1String(key));
    if (it != map.constEnd())
        field = readColour(*it);
}

// The bearing runs clockwise from the y axis, hence sine for x and cosine for y: 10 units at 90
// degrees adds 10 to x and nothing to y. The height is kept.
Tvl::Math::Point3D movedPoint(const Tvl::Math::Point3D &from, double distance, double bearingDeg)
{
    const double b = bearingDeg * kDegToRad;
    return Tvl::Math::Point3D(
        from.x + distance * std::sin(b), from.y + distance * std::cos(b), from.z);
}
} // namespace

// The order matters here: buildForm creates the actions and the tool bar that the following lines
// connect and insert into, and initView must have added the layers before their settings are read
// into m_setup.
ChartViewWidget::ChartViewWidget(QWidget *parent)
    : Display::OrvixWidgetBase(parent)
    , m_globalSettings(std::make_unique<Tvl::OrvixShared::GlobalSettings>())
    , m_plot(new ChartView)
    , m_drawing(*m_plot, m_setup, m_configuration)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChartViewWidget"));
    setWindowTitle(tr("Chart Display"));
    resize(800, 600);
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/Globe.png")));
    buildForm();

    m_gridSelection = new Tvl::Grid::GridLayerSelectionWidget(m_toolBar);
    // Inserted in front of the auto-range action, so the layer choice and the button that works on
    // it sit side by side.
    m_toolBar->insertWidget(m_actionAutoRangeGrid, m_gridSelection);

    connect(m_actionSetup, &QAction::triggered, this, &ChartViewWidget::onSetup);
    connect(m_actionZoomAll, &QAction::triggered, this, &ChartViewWidget::onZoomAll);
    connect(m_actionTracking, &QAction::triggered, this, &ChartViewWidget::onTrackingChanged);
    connect(m_actionAddLineMode, &QAction::triggered, this, &ChartViewWidget::onAddLineMode);
    connect(m_actionMeasureMode, &QAction::triggered, this, &ChartViewWidget::onMeasureMode);
    connect(
        m_actionGeoLocatorMode, &QAction::triggered, this, &ChartViewWidget::onAddGeoLocatorMode);
    connect(m_actionAutoRangeGrid, &QAction::triggered, this, &ChartViewWidget::onAutoRangeGrid);
    connect(m_actionAddGeoLocator, &QAction::triggered, this, &ChartViewWidget::onAddGeoLocator);
    connect(m_gridSelection, &Tvl::Grid::GridLayerSelectionWidget::selectionChanged, this,
        &ChartViewWidget::onGridAttrSelChanged);
    connect(m_plot, &ChartView::OnRightMouseButtonUp, this, &ChartViewWidget::showContextMenu);
    // Overlays are placed just before each replot, so shape and position follow the view's latest
    // scale and rotation without the other methods having to ask for it.
    connect(m_plot, &ChartView::beforeReplot, this, [this] { m_drawing.drawVehicles(); });
    // The recording follows the areas' geo-locators as they are now: so does their outline.
    connect(&GeoLocatorHandling::instance(), &GeoLocatorHandling::hasChanged, m_plot, [this] {
        updateRecordingArea();
        m_plot->refresh();
    });
    connect(&GridHandling::instance(), &GridHandling::hasChanged, this,
        &ChartViewWidget::onGridChanged);

    QSettings settings;
    m_plot->initView(&settings);
    // Takes the plot's own layer settings as the starting point, so that an applySetup before any
    // stored settings arrive hands the plot what it already has.
    m_setup.layers = m_plot->layerSettings();

    connect(m_plot, &ChartView::OnMouseMove, this, &ChartViewWidget::updateCursorMessage);
    connect(m_plot, &ChartView::OnAreaSelectionChanged, this, &ChartViewWidget::onLineSelected);

    updateZoomToolBar();
    applyDisplaySettings();
}

ChartViewWidget::~ChartViewWidget() = default;

// Creates the actions first, since the tool bar and later the context menu share them. Text, tip
// and checked state are therefore the same wherever an action appears.
void ChartViewWidget::buildForm()
{
    m_actionSetup = makeAction(this, "actionSetup", tr("Setup Display..."), tr("Setup display"),
        QStringLiteral("view-properties.png"), false);
    m_actionZoomAll = makeAction(this, "actionZoomAll", tr("Zoom All"), tr("Zoom extents"),
        QStringLiteral("zoom-fit-best-3.png"), false);
    m_actionTracking = makeAction(this, "actionTracking", tr("Tracking"), tr("Track the vehicle"),
        QStringLiteral("VehicleTracking.png"), true);
    m_actionTracking->setChecked(true);
    m_actionAutoRangeGrid = makeAction(this, "actionAutoRangeGrid", tr("Auto Range Grid"),
        tr("Auto range grid colors"), QStringLiteral("AutoScale.png"), false);
    m_actionAddGeoLocator = makeAction(this, "actionAddGeoLocator", tr("Add Geo Locator..."),
        tr("Add a new Geo Locator..."), QStringLiteral("GeoMarkerNew.png"), false);
    const QString lineMode = tr("Add a Planned Line with the cursor");
    m_actionAddLineMode = makeAction(
        this, "actionAddLineMode", lineMode, lineMode, QStringLiteral("LineNew.png"), true);
    const QString measure = tr("Measuring Cursor");
    m_actionMeasureMode = makeAction(
        this, "actionMeasureMode", measure, measure, QStringLiteral("range-marker.png"), true);
    m_actionZoomIn = makeAction(this, "actionZoomIn", QStringLiteral("actionZoomIn"), tr("Zoom In"),
        QStringLiteral("ZoomIn.png"), false);
    m_actionZoomOut = makeAction(this, "actionZoomOut", tr("Zoom Out"), tr("Zoom Out"),
        QStringLiteral("ZoomOut.png"), false);
    for (int i = 0; i < ZoomToolBarSetup::actionCount; ++i) {
        const QString letter = ZoomToolBarSetup::actionLetter(i);
        // The object name carries the letter, as in actionZoomA for the first button.
        const QByteArray name = "actionZoom" + letter.toLatin1();
        m_actionZoom[i]
            = makeAction(this, name.constData(), letter, tr("Zoom to predefined scale ") + letter,
                QStringLiteral("Letter") + letter + ".png", false);
    }
    const QString geoMode = tr("Add a Geo Locator with the cursor");
    m_actionGeoLocatorMode = makeAction(
        this, "actionGeoLocatorMode", geoMode, geoMode, QStringLiteral("GeoMarkerNew.png"), true);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    // The plot was created without a parent because the drawing needs it before the form exists;
    // from here the widget tree owns it.
    m_plot->setParent(central);
    layout->addWidget(m_plot, 0, 0);
    setCentralWidget(central);

    m_toolBar = new QToolBar(tr("Main Tool Bar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    for (QAction *action : { m_actionSetup, m_actionZoomAll, m_actionTracking, m_actionAddLineMode,
             m_actionMeasureMode, m_actionGeoLocatorMode, m_actionAutoRangeGrid })
        m_toolBar->addAction(action);
}

Display::OrvixWidgetWorker *ChartViewWidget::createWorker(int queueLimit)
{
    return new ChartViewWorker(queueLimit);
}

// The outline wish is read from m_setup for each request, so a change in the set-up reaches the
// worker with the next one and needs no message of its own.
Tvl::OrvixShared::GuiMessage ChartViewWidget::createRequest()
{
    return Tvl::OrvixShared::GuiMessage { std::make_shared<ChartViewContentRequest>(
        m_setup.DredgeSettings_DrawOutline) };
}

// The closing applySetup is needed although onSurveyConfiguration may have run one: that one used
// the set-up from before setSettings, and it is left out when no relevant part of the
// configuration changed.
void ChartViewWidget::initialise(const Display::DisplayInit &init)
{
    onSurveyConfiguration(init.configuration);
    setSettings(init.settings);
    onGlobalSettings(init.globalSettings);
    applySetup(false);
}

// Writes the flat key list that setSettings reads back; a key renamed here must be renamed there
// too. The view area comes from the live plot, as panning and zooming do not touch m_setup.
QVariantMap ChartViewWidget::getSettings() const
{
    QVariantMap map;
    m_setup.layers.toVariantMap(map);
    const Tvl::Math::OrientedBox2D area = m_plot->area();
    map.insert(QStringLiteral("ViewPortWidth"), area.width());
    map.insert(QStringLiteral("ViewPortHeight"), area.length());
    map.insert(QStringLiteral("ViewPortCenterX"), area.center().x);
    map.insert(QStringLiteral("ViewPortCenterY"), area.center().y);
    map.insert(QStringLiteral("ViewPortAzimuth"), area.heading());
    map.insert(QStringLiteral("VehicleTracking"), m_setup.VehicleTracking);
    map.insert(QStringLiteral("TrackVehicleID"), m_setup.TrackVehicleID);
    map.insert(QStringLiteral("TrackLocationID"), m_setup.TrackLocationID);
    map.insert(QStringLiteral("OrientationVehicleID"), m_setup.OrientationVehicleID);
    map.insert(
        QStringLiteral("HiddenVehicleCount"), static_cast<int>(m_setup.hiddenVehicles.size()));
    int n = 0;
    // Numbering starts at 1, as the reader expects: a single hidden vehicle with id 7 gives
    // HiddenVehicleCount 1 and HiddenVehicle1 = 7.
    for (const int id : m_setup.hiddenVehicles)
        map.insert(QStringLiteral("HiddenVehicle%1").arg(++n), id);
    map.insert(QStringLiteral("VehicleTrackingMode"), m_setup.VehicleTrackingMode);
    map.insert(QStringLiteral("VehicleTrackingTolerance"), m_setup.VehicleTrackingTolerance);
    map.insert(QStringLiteral("ShowCMGArrow"), m_setup.ShowCMGArrow);
    map.insert(QStringLiteral("ShowRangeMarkerToSOL"), m_setup.ShowRangeMarkerToSOL);
    map.insert(QStringLiteral("ShowMarkersBetweenVehicles"), m_setup.ShowMarkersBetweenVehicles);
    map.insert(QStringLiteral("VehicleColor"), m_setup.VehicleColor);
    map.insert(QStringLiteral("BadPosColor"), m_setup.BadPosColor);
    map.insert(QStringLiteral("Orientation"), m_setup.Orientation);
    map.insert(QStringLiteral("OrientationTolerance"), m_setup.OrientationTolerance);
    map.insert(QStringLiteral("ChartViewOrientationOffset"), m_setup.ChartViewOrientationOffset);
    map.insert(QStringLiteral("ShowTrack"), m_setup.ShowTrack);
    map.insert(QStringLiteral("TrackLength"), m_setup.TrackLength);
    map.insert(QStringLiteral("TrackColor"), m_setup.TrackColor);
    map.insert(QStringLiteral("TrackPenWidth"), m_setup.TrackPenWidth);
    map.insert(QStringLiteral("DredgeSettings_DrawDigPoint"), m_setup.DredgeSettings_DrawDigPoint);
    map.insert(QStringLiteral("DredgeSettings_DrawBlade"), m_setup.DredgeSettings_DrawBlade);
    map.insert(QStringLiteral("DredgeSettings_DrawOutline"), m_setup.DredgeSettings_DrawOutline);
    map.insert(QStringLiteral("ZoomToolBarSetup"), m_setup.zoomToolBar.toString());
    const sCoverageSettings &c = m_setup.coverage;
    map.insert(QStringLiteral("ShowCoverage"), c.ShowCoverage);
    map.insert(QStringLiteral("DrawSwathLine"), c.DrawSwathLine);
    map.insert(QStringLiteral("SwathLine"), c.SwathLine);
    map.insert(QStringLiteral("SwathLinePenWidth"), c.SwathLinePenWidth);
    map.insert(QStringLiteral("DrawPortLine"), c.DrawPortLine);
    map.insert(QStringLiteral("PortLine"), c.PortLine);
    map.insert(QStringLiteral("PortLinePenWidth"), c.PortLinePenWidth);
    map.insert(QStringLiteral("DrawStbdLine"), c.DrawStbdLine);
    map.insert(QStringLiteral("StbdLine"), c.StbdLine);
    map.insert(QStringLiteral("StbdLinePenWidth"), c.StbdLinePenWidth);
    return map;
}

// Fills m_setup and moves the view, but builds nothing; an applySetup has to follow before
// overlays and layers show the result. Absent keys are treated in two ways: those read with readIf
// or readColourIf keep their present value, while those read directly take a fixed default.
void ChartViewWidget::setSettings(const QVariantMap &map)
{
    const char *area[] = { "ViewPortWidth", "ViewPortHeight", "ViewPortCenterX", "ViewPortCenterY",
        "ViewPortAzimuth" };
    bool allArea = true;
    for (const char *key : area)
        allArea = allArea && map.contains(QLatin1String(key));
    // The area is taken whole or not at all. With one of the five keys missing the view stays
    // where it is, rather than going to a centre or size of zero.
    if (allArea) {
        const Tvl::Math::Point3D centre(map.value(QStringLiteral("ViewPortCenterX")).toDouble(),
            map.value(QStringLiteral("ViewPortCenterY")).toDouble());
        m_plot->setArea(
            Tvl::Math::OrientedBox2D(centre, map.value(QStringLiteral("ViewPortWidth")).toDouble(),
                map.value(QStringLiteral("ViewPortHeight")).toDouble(),
                map.value(QStringLiteral("ViewPortAzimuth")).toDouble()));
    }
    readIf(map, "VehicleTracking", m_setup.VehicleTracking);
    readIf(map, "TrackVehicleID", m_setup.TrackVehicleID);
    readIf(map, "TrackLocationID", m_setup.TrackLocationID);
    readIf(map, "OrientationVehicleID", m_setup.OrientationVehicleID);
    // Zero stands for no vehicle of its own, so the orientation follows the tracked one:
    // TrackVehicleID 5 with OrientationVehicleID 0 gives 5. This has to come after both ids have
    // been read.
    if (m_setup.OrientationVehicleID == 0)
        m_setup.OrientationVehicleID = m_setup.TrackVehicleID;
    // Cleared even when the map has no count, so the hidden set is replaced and never merged with
    // the earlier one.
    m_setup.hiddenVehicles.clear();
    // The count is kept within what a set file can sensibly hold.
    const int hidden = std::clamp(map.value(QStringLiteral("HiddenVehicleCount")).toInt(), 0, 1000);
    for (int i = 1; i <= hidden; ++i) {
        const int id = map.value(QStringLiteral("HiddenVehicle%1").arg(i)).toInt();
        // A missing numbered key converts to 0 and is passed over, so a count larger than the list
        // does no harm to the set.
        if (id != 0)
            m_setup.hiddenVehicles.insert(id);
    }
    readIf(map, "VehicleTrackingMode", m_setup.VehicleTrackingMode);
    readIf(map, "VehicleTrackingTolerance", m_setup.VehicleTrackingTolerance);
    m_setup.ShowCMGArrow = map.value(QStringLiteral("ShowCMGArrow")).toBool();
    m_setup.ShowRangeMarkerToSOL = map.value(QStringLiteral("ShowRangeMarkerToSOL")).toBool();
    m_setup.ShowMarkersBetweenVehicles
        = map.value(QStringLiteral("ShowMarkersBetweenVehicles")).toBool();
    readColourIf(map, "VehicleColor", m_setup.VehicleColor);
    readColourIf(map, "BadPosColor", m_setup.BadPosColor);
    readIf(map, "Orientation", m_setup.Orientation);
    readIf(map, "OrientationTolerance", m_setup.OrientationTolerance);
    readIf(map, "ChartViewOrientationOffset", m_setup.ChartViewOrientationOffset);
    readIf(map, "ShowTrack", m_setup.ShowTrack);
    readIf(map, "TrackLength", m_setup.TrackLength);
    readColourIf(map, "TrackColor", m_setup.TrackColor);
    readIf(map, "TrackPenWidth", m_setup.TrackPenWidth);
    if (map.contains(QStringLiteral("LayerCount"))) {
        // Read into a local list first, so that a list that fails to parse leaves the present
        // layers untouched.
        Tvl::View::LayerSettingsList layers;
        if (layers.fromVariantMap(map))
            m_setup.layers = layers;
    }
    m_setup.DredgeSettings_DrawDigPoint
        = map.value(QStringLiteral("DredgeSettings_DrawDigPoint")).toBool();
    m_setup.DredgeSettings_DrawBlade
        = map.value(QStringLiteral("DredgeSettings_DrawBlade")).toBool();
    m_setup.DredgeSettings_DrawOutline
        = map.value(QStringLiteral("DredgeSettings_DrawOutline"), true).toBool();
    if (map.contains(QStringLiteral("ZoomToolBarSetup")))
        m_setup.zoomToolBar.fromString(map.value(QStringLiteral("ZoomToolBarSetup")).toString());
    // ShowCoverage decides for the whole group. When it is there the block is replaced by a new
    // one, in which an absent switch reads as false and an absent width as 0; when it is not, the
    // present coverage settings stay.
    if (map.contains(QStringLiteral("ShowCoverage"))) {
        sCoverageSettings c;
        c.ShowCoverage = map.value(QStringLiteral("ShowCoverage")).toBool();
        c.DrawSwathLine = map.value(QStringLiteral("DrawSwathLine")).toBool();
        c.SwathLine = readColour(map.value(QStringLiteral("SwathLine")));
        c.SwathLinePenWidth = map.value(QStringLiteral("SwathLinePenWidth")).toInt();
        c.DrawPortLine = map.value(QStringLiteral("DrawPortLine")).toBool();
        c.PortLine = readColour(map.value(QStringLiteral("PortLine")));
        c.PortLinePenWidth = map.value(QStringLiteral("PortLinePenWidth")).toInt();
        c.DrawStbdLine = map.value(QStringLiteral("DrawStbdLine")).toBool();
        c.StbdLine = readColour(map.value(QStringLiteral("StbdLine")));
        c.StbdLinePenWidth = map.value(QStringLiteral("StbdLinePenWidth")).toInt();
        m_setup.coverage = c;
    }
}

void ChartViewWidget::onSurveyConfiguration(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // The comparison has to come before the assignment, which overwrites the old configuration.
    const uint32_t changes = configuration.compareChanges(m_configuration);
    // Assigned even if nothing relevant changed, because the drawing reads the configuration
    // through its reference and the set-up dialog is given it as well.
    m_configuration = configuration;
    constexpr uint32_t relevant
        = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000 | 0x20000;
    // Only changes in the masked bits cost a rebuild. A change of bit 0x8 alone, for example,
    // gives 0 here and leaves the overlays and their tracks alone.
    if ((changes & relevant) == 0)
        return;
    m_drawing.rebuildStates();
    m_drawing.rebuildCoverageTracks();
    // False keeps the tracks: the old overlays are handed to the new ones, so a configuration
    // change does not wipe the history on screen.
    applySetup(false);
}

// The settings are copied before the other calls, since applyDisplaySettings and
// updateRecordingArea both read m_globalSettings and not the argument.
void ChartViewWidget::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings)
{
    *m_globalSettings = settings;
    m_drawing.setActiveOffsetLocation(settings.SteeredLocationID);
    applyDisplaySettings();
    updateRecordingArea();
    m_plot->refresh();
}

// Hands the planned-line layer a complete new description of where recording applies. It does not
// repaint by itself, so callers refresh the plot afterwards.
void ChartViewWidget::updateRecordingArea()
{
    if (auto *lines = m_plot->planningLayer()) {
        const Tvl::OrvixShared::GlobalSettings &settings = *m_globalSettings;
        Tvl::ViewLayers::RecordingAreaSetup area;
        const auto &logging = settings.AutoLogging;
        area.mode = logging.Mode;
        area.maxOffTrack = logging.MaxOfftrack;
        // An offset that is switched off is passed as 0, so the layer needs no knowledge of the
        // switches.
        area.solOffset = logging.UseSOLOffset ? logging.SOLOffset : 0.0;
        area.eolOffset = logging.UseEOLOffset ? logging.EOLOffset : 0.0;
        // The collection is copied only if some area is wanted. With no ids, or none that still
        // exist, an empty list goes out and earlier areas disappear.
        if (!logging.areaGeoLocatorIds.empty()) {
            const Tvl::GL::GeoLocCollection geoLocators
                = GeoLocatorHandling::instance().collectionWrapper()->copy();
            for (const auto &item : geoLocators.items()) {
                if (logging.areaGeoLocatorIds.count(item.id()))
                    area.areas.push_back(item.shape());
            }
        }
        lines->setRecordingArea(area);
    }
}

// Rebuilds what the plot shows from m_setup and m_configuration. The order is fixed: the old
// overlays are collected before the plot drops them, the coordinate system is set before new ones
// are built, and the layer settings follow. With clearTracks the list of old overlays stays empty,
// so the new tracks start without points.
void ChartViewWidget::applySetup(bool clearTracks)
{
    updateZoomToolBar();
    std::vector<std::shared_ptr<Tvl::View::OverlayItem>> old;
    // The shared pointers in this list keep the overlays alive past the clear below, until their
    // track points have been handed over.
    if (!clearTracks)
        old = m_plot->overlays().items();
    m_plot->overlays().clear();
    m_plot->setCoordinateSystem(m_configuration.geodeticSettings.getCRSDef());
    m_drawing.buildOverlays(old);
    // When the plot reports true, its resulting layer settings are read back into m_setup;
    // otherwise a refresh is still needed, because the overlays were replaced.
    if (m_plot->applyLayerSettings(m_setup.layers))
        copyLayerSettings();
    else
        m_plot->refresh();
    // setChecked does not emit triggered, so bringing the button in line does not run
    // onTrackingChanged.
    m_actionTracking->setChecked(m_setup.VehicleTracking);
    if (auto *grid = m_plot->onlineGridLayer()) {
        const auto &p = grid->viewProperties();
        m_gridSelection->setSelection(p.activeAttribute, p.layerId, p.refLayerId);
    }
}

// Must follow each change made directly on a layer, such as a new colour range, because applySetup
// pushes m_setup.layers back onto the plot.
void ChartViewWidget::copyLayerSettings()
{
    m_setup.layers = m_plot->layerSettings();
}

// Runs from the constructor and again for each new set of global settings. The null tests make
// sure the two line actions are created and connected once, while the background and the grid
// colours are renewed each time.
void ChartViewWidget::applyDisplaySettings()
{
    m_plot->setBackground(m_globalSettings->BackgroundColor);
    if (!m_actionMakeLineActive) {
        m_actionMakeLineActive = new QAction(
            QIcon(QStringLiteral(":/Orvix/Resources/Line.png")), tr("Make Line Active"), this);
        connect(m_actionMakeLineActive, &QAction::triggered, this,
            &ChartViewWidget::onSelectActiveLine);
    }
    if (!m_actionReverseLine) {
        m_actionReverseLine = new QAction(QIcon(QStringLiteral(":/Orvix/Resources/Reverse.png")),
            tr("Reverse Active line"), this);
        connect(
            m_actionReverseLine, &QAction::triggered, this, &ChartViewWidget::onReverseActiveLine);
    }
    if (auto *grid = m_plot->onlineGridLayer()) {
        // Held as a copy taken before the colour maps change, so the selection box gets the
        // attribute and layers that were active on entry.
        const Tvl::Grid::ViewProperties properties = grid->viewProperties();
        grid->setViewProperties(nullptr, &m_globalSettings->ColorMaps);
        const GridInfo info = GridHandling::instance().layerDefinitions();
        m_gridSelection->setGridLayers(
            info.layers, properties.activeAttribute, properties.layerId, properties.refLayerId);
    }
}

// The first call builds the tool bar and its connections, hidden at first; each call then brings
// tips and visibility in line with m_setup. It may therefore be repeated after any change of the
// scales.
void ChartViewWidget::updateZoomToolBar()
{
    if (!m_zoomToolBar) {
        m_zoomToolBar = new QToolBar(tr("Zoom Tool Bar"), this);
        m_zoomToolBar->setObjectName(QStringLiteral("ZoomToolBar"));
        connect(m_actionZoomIn, &QAction::triggered, this,
            [this] { m_plot->setScale(m_plot->scaleDenominator() / 1.5); });
        connect(m_actionZoomOut, &QAction::triggered, this,
            [this] { m_plot->setScale(m_plot->scaleDenominator() * 1.5); });
        addToolBar(Qt::TopToolBarArea, m_zoomToolBar);
        m_zoomToolBar->hide();
        for (int i = 0; i < ZoomToolBarSetup::actionCount; ++i) {
            connect(m_actionZoom[i], &QAction::triggered, this, [this, i] {
                // The scale is looked up at the click and not captured, so a changed set-up needs
                // no new connection.
                zoomToScale(m_setup.zoomToolBar.scales[static_cast<size_t>(i)], true);
            });
        }
        m_zoomToolBar->addAction(m_actionZoomIn);
        m_zoomToolBar->addAction(m_actionZoomOut);
        m_zoomToolBar->addSeparator();
        // A to G, then Z.
        for (int i : { 0, 1, 2, 3, 4, 5, 6, 7 })
            m_zoomToolBar->addAction(m_actionZoom[i]);
    }
    for (int i = 0; i < ZoomToolBarSetup::actionCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        m_actionZoom[i]->setToolTip(tr("Zoom to predefined scale ") + QStringLiteral(" ")
            + ZoomToolBarSetup::actionLetter(i) + QStringLiteral(" (1: ")
            + QString::number(m_setup.zoomToolBar.scales[k], 'f', 0) + QStringLiteral(")"));
        m_actionZoom[i]->setVisible(m_setup.zoomToolBar.visible[k]);
    }
}

// Serves the dialog's Apply button while the dialog is still open. An unchanged set-up is dropped
// to spare a rebuild, unless tracks are to be cleared, which has to happen even then.
void ChartViewWidget::onApplySetup(const sChartViewWidgetSetup &newSettings, bool bClearTracks)
{
    if (newSettings == m_setup && !bClearTracks)
        return;
    m_setup = newSettings;
    applySetup(bClearTracks);
}

// Cancelling returns without restoring anything, so what was applied earlier from the open dialog
// stays in force. Accepting takes the set-up again and applies it without comparing.
void ChartViewWidget::onSetup()
{
    DiaSetupChartViewWidget dialog(
        m_setup, m_configuration, m_globalSettings->ColorMaps, m_plot->area(), this);
    connect(&dialog, &DiaSetupChartViewWidget::onApply, this, &ChartViewWidget::onApplySetup);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_setup = dialog.getSetup();
    applySetup(dialog.clearTracks());
}

void ChartViewWidget::onZoomAll()
{
    m_plot->zoomAll(true, true, 0.0);
}

// Only records the choice. The view starts to follow with the next reply that reaches the tracking
// step in onOwnContent, and turning it off leaves the view where it is.
void ChartViewWidget::onTrackingChanged()
{
    m_setup.VehicleTracking = m_actionTracking->isChecked();
}

void ChartViewWidget::onAutoRangeGrid()
{
    // Holding Shift limits the range to what is on screen. The keys are queried at this moment,
    // not taken from the last event handled.
    autoRangeGrid(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

// Returns false, with nothing changed, if there is no grid layer or no range could be found. The
// range is set on a copy of the properties, which the layer receives in one call.
bool ChartViewWidget::autoRangeGrid(bool shownAreaOnly)
{
    auto *grid = m_plot->onlineGridLayer();
    if (!grid)
        return false;
    Tvl::Grid::ViewProperties properties = grid->viewProperties();
    // This is the upright rectangle around the view. If the chart is turned, it also covers
    // corners that lie outside the screen, and cells there count too.
    const Tvl::Math::Rect2D shown = m_plot->area().boundingRect();
    double low = 0.0;
    double high = 0.0;
    // Nothing to range on keeps the colours as they are rather than squeezing them to 0.
    if (!GridHandling::instance().autoRange(properties, shownAreaOnly ? &shown : nullptr, low, high))
        return false;
    properties.setValueRange(low, high);
    grid->setViewProperties(&properties, nullptr);
    // The feature layer is given the grid's settings as well, so that both keep the same colours.
    if (auto *features = m_plot->featureLayer())
        features->applyLayerSettings(grid->getLayerSettings());
    m_plot->refresh();
    copyLayerSettings();
    return true;
}

// Builds a proposal from the last geo-locator, with id 0 in place of the old one, and lets the
// dialog finish it. Started from an action, it takes position, height and line offset from the
// cursor point; otherwise the shape of the last one remains.
void ChartViewWidget::onAddGeoLocator()
{
    GeoLocatorHandling &service = GeoLocatorHandling::instance();
    Tvl::GL::GeoLocator proposal = service.lastGeoLocator();
    proposal.setId(0);
    if (const auto *action = qobject_cast<const QAction *>(sender())) {
        // contextMenu stores this point, in world coordinates, on the action just before the menu
        // opens.
        const QPointF point = action->property("CursorPos").toPointF();
        double mean = 0.0, confidence = 0.0, intensity = 0.0, reference = 0.0;
        uint32_t count = 0, rejected = 0;
        if (!GridHandling::instance().cellInfoAt(
                point.x(), point.y(), mean, count, rejected, confidence, intensity, reference))
            mean = 0.0;
        const auto *lines = m_plot->planningLayer();
        if (lines && lines->activeLine()) {
            const auto offset = LinePlanningHandling::instance().lineOffsetOf(
                Tvl::Math::Point3D(point.x(), point.y()), false);
            // Offset and chainage are filled in only if the point can be related to the active
            // line; otherwise the proposal keeps the values of the last geo-locator.
            if (offset.valid) {
                proposal.setMeanDeltaX(offset.offset);
                proposal.setMeanMp(offset.chainage);
            }
        }
        proposal.setShape(Tvl::Math::Point3D(point.x(), point.y(), mean));
    }
    proposal.setDescription(service.nextFreeName());
    addGeoLocatorWithDialog(proposal, service, this);
}

void ChartViewWidget::onGridAttrSelChanged(int nSelLayerID, int nRefLayerID, int attr, int)
{
    applyGridSelection(nSelLayerID, nRefLayerID, attr, false);
}

// Without force, a selection equal to the present one returns early and costs no repaint.
// Otherwise grid, feature layer and m_setup are brought up to date in that order.
void ChartViewWidget::applyGridSelection(int layer, int reference, int attribute, bool force)
{
    auto *grid = m_plot->onlineGridLayer();
    if (!grid)
        return;
    Tvl::Grid::ViewProperties properties = grid->viewProperties();
    if (properties.activeAttribute == attribute && properties.layerId == layer
        && properties.refLayerId == reference && !force)
        return;
    properties.activeAttribute = attribute;
    properties.layerId = layer;
    properties.refLayerId = reference;
    grid->setViewProperties(&properties, nullptr);
    if (auto *features = m_plot->featureLayer())
        features->applyLayerSettings(grid->getLayerSettings());
    m_plot->refresh();
    copyLayerSettings();
}

void ChartViewWidget::onGridChanged(int)
{
    const GridInfo info = GridHandling::instance().layerDefinitions();
    auto *grid = m_plot->onlineGridLayer();
    const int count = static_cast<int>(info.layers.size());
    // Layer ids are used as positions in the list, so with 3 layers the ids 0 to 2 are valid and 3
    // is not. An id past the end, or a list that differs from the one on show, makes the selection
    // box choose again.
    if (grid
        && (grid->viewProperties().layerId >= count || grid->viewProperties().refLayerId >= count
            || m_gridSelection->layersDiffer(info.layers))) {
        m_gridSelection->onGridChanged(info.layers);
        const auto selection = m_gridSelection->currentSelection();
        // Force is needed because the ids may be the same as before while the layers behind them
        // have changed.
        applyGridSelection(selection.layer, selection.reference, selection.attribute, true);
        return;
    }
    m_plot->refresh();
}

// The three cursor modes exclude each other. Unchecking the other two with setChecked emits no
// triggered signal, so their handlers do not run and cannot reset the mode chosen here.
// Interaction 5 is set while the button is down, and 2 once it is up.
void ChartViewWidget::onAddLineMode()
{
    m_actionMeasureMode->setChecked(false);
    m_actionGeoLocatorMode->setChecked(false);
    m_plot->setInteractionMode(m_actionAddLineMode->isChecked() ? 5 : 2, 3);
}

void ChartViewWidget::onMeasureMode()
{
    m_actionAddLineMode->setChecked(false);
    m_actionGeoLocatorMode->setChecked(false);
    m_plot->setInteractionMode(m_actionMeasureMode->isChecked() ? 4 : 2, 3);
}

void ChartViewWidget::onAddGeoLocatorMode()
{
    m_actionMeasureMode->setChecked(false);
    m_actionAddLineMode->setChecked(false);
    // Shares interaction 5 with the planned-line mode; onLineSelected tells the two apart by which
    // button is checked.
    m_plot->setInteractionMode(m_actionGeoLocatorMode->isChecked() ? 5 : 2, 3);
}

// Receives the points drawn with the cursor and turns them into a planned line or a geo-locator,
// depending on the checked mode. Other selections, and those ended with the right button, are
// ignored.
void ChartViewWidget::onLineSelected(Tvl::Math::PolyLine3D Selection, bool bRightMouseButton)
{
    if (bRightMouseButton)
        return;
    const bool lineMode = m_actionAddLineMode->isChecked();
    if (!lineMode && !m_actionGeoLocatorMode->isChecked())
        return;
    Selection.removeTrailingDuplicates(1);
    if (lineMode) {
        LinePlanningHandling::instance().addPlannedLine(Selection, QString(), !m_recording, false);
        // Triggering a checked action unchecks it and runs its handler, which returns the plot to
        // interaction 2. Each press of the button therefore gives one line.
        m_actionAddLineMode->trigger();
        return;
    }
    // The mode ends before the dialog opens, so it is over even if the dialog is cancelled.
    m_actionGeoLocatorMode->trigger();
    GeoLocatorHandling &service = GeoLocatorHandling::instance();
    Tvl::GL::GeoLocator outline;
    outline.setVertices(Selection);
    outline.setDescription(service.nextFreeName());
    addGeoLocatorWithDialog(outline, service, this);
}

void ChartViewWidget::onSelectActiveLine()
{
    const auto *action = qobject_cast<QAction *>(sender());
    const int id = action ? action->property("SelectedLine").toInt() : 0;
    // Recording is tested again although the menu leaves this action out while recording: the open
    // menu runs an event loop, in which a logger status can arrive.
    if (id != 0 && !m_recording)
        LinePlanningHandling::instance().setActiveLine(id, false);
}

void ChartViewWidget::onReverseActiveLine()
{
    if (!m_recording)
        LinePlanningHandling::instance().toggleLineReverse(false);
}

void ChartViewWidget::showContextMenu(QPointF point, QPoint screen)
{
    contextMenu(point)->exec(screen);
}

// Puts the menu together for one cursor point. The shared actions carry that point and the nearest
// line as properties, which their handlers read back through sender(), so the properties must be
// set before the menu is shown.
QMenu *ChartViewWidget::contextMenu(QPointF point)
{
    QMenu *menu = popupMenu(true);
    if (!m_recording) {
        auto &planning = LinePlanningHandling::instance();
        const int active = planning.activeLineNumber();
        const auto nearest = planning.findNearestLine(Tvl::Math::Point3D(point.x(), point.y()),
            planning.getActiveLine().id(), 0.005 * m_plot->scaleDenominator());
        bool added = false;
        if (nearest.id() != 0) {
            m_actionMakeLineActive->setText(tr("Make '") + nearest.name() + tr("' Active"));
            m_actionMakeLineActive->setProperty("SelectedLine", nearest.id());
            menu->addAction(m_actionMakeLineActive);
            added = true;
        }
        // Reversing is offered only if a line is active and AutoLineBearing is 0.
        if (active != 0 && m_globalSettings->AutoLineBearing == 0) {
            menu->addAction(m_actionReverseLine);
            added = true;
        }
        if (added)
            menu->addSeparator();
    }
    menu->addAction(m_actionTracking);
    menu->addAction(m_actionZoomAll);
    menu->addAction(m_actionAutoRangeGrid);
    menu->addSeparator();
    m_actionAddGeoLocator->setProperty("CursorPos", point);
    menu->addAction(m_actionAddGeoLocator);
    menu->addSeparator();
    menu->addAction(m_actionSetup);
    return menu;
}

// Composes the status text in parts: the position first, then offset and chainage if a line is
// active, then what the grid holds at that point. Each part is left out when it has no value.
void ChartViewWidget::updateCursorMessage(QPointF position)
{
    const int decimals = m_globalSettings->ItemFormatting.FmtProjectedPosPrecision;
    auto number = [decimals](double value) { return QString::number(value, 'f', decimals); };
    QString text = QStringLiteral("E:") + number(position.x()) + QStringLiteral(" N:")
        + number(position.y());
    const auto *lines = m_plot->planningLayer();
    if (lines && lines->activeLine()) {
        const auto offset = LinePlanningHandling::instance().lineOffsetOf(
            Tvl::Math::Point3D(position.x(), position.y()), true);
        if (offset.valid) {
            text += QStringLiteral(" ") + QChar(0x0394) + QStringLiteral("X:")
                + number(offset.offset) + QStringLiteral(" MP:") + number(offset.chainage);
        }
    }
    double mean = 0.0, confidence = 0.0, intensity = 0.0, reference = 0.0;
    uint32_t count = 0, rejected = 0;
    const bool cell = GridHandling::instance().cellInfoAt(
        position.x(), position.y(), mean, count, rejected, confidence, intensity, reference);
    // The largest double marks a cell without a reference. If the query fails, reference is still
    // 0 and this test passes, which is why both uses below also ask for cell.
    const bool hasReference = reference != std::numeric_limits<double>::max();
    if (cell && (count > 0 || rejected > 0)) {
        text += QStringLiteral(" ") + tr("Mean:") + number(mean);
        if (hasReference) {
            text += QStringLiteral(" ") + tr("Ref:") + number(reference);
            // A mean of 12.30 over a reference of 12.00 shows as a difference of 0.30.
            text += QStringLiteral(" ") + tr("Diff:") + number(mean - reference);
        }
        text += QStringLiteral(" ") + tr("Count:") + QString::number(count);
        text += QStringLiteral(" ") + tr("Rejected:") + QString::number(rejected);
        text += QStringLiteral(" ") + tr("95%Conf:") + number(confidence);
        text += QStringLiteral(" ") + tr("I:") + number(intensity);
    } else if (cell && hasReference) {
        text += QStringLiteral(" ") + tr("Ref:") + number(reference);
    }
    emit cursorMessage(text);
}

QVariantMap ChartViewWidget::getGridViewSettings() const
{
    const auto *grid = m_plot->onlineGridLayer();
    return grid ? grid->viewProperties().toVariantMap() : QVariantMap();
}

Tvl::Math::OrientedBox2D ChartViewWidget::getViewArea() const
{
    return m_plot->area();
}

// Handles one worker reply in a fixed order: sort the messages, set the tool outlines, update the
// vehicles, refresh the grid, move the view, replot. Messages come oldest first, so for single
// values such as the line bearing the latest one stays. Content of another type is ignored.
void ChartViewWidget::onOwnContent(const Tvl::OrvixShared::GuiMessage &message)
{
    const auto content = std::dynamic_pointer_cast<const ChartViewMessageContent>(message.content);
    if (!content)
        return;
    bool pingChanged = false;
    bool anchorsChanged = false;
    Tvl::Math::Rect2D data;
    bool hasData = false;
    auto extend = [&](double x, double y) {
        // The first point sets the rectangle. Extending from a default one could pull in the
        // origin and make the area far too large.
        if (!hasData) {
            data = Tvl::Math::Rect2D(x, y, x, y);
            hasData = true;
        } else {
            data.extendTo(x, y);
        }
    };
    // Positions are gathered by vehicle and passed on together after the loop, in their order of
    // arrival. The pointers are borrowed from the reply, which content keeps alive until this
    // method ends.
    std::map<int, std::vector<const Tvl::Data::VehiclePosResult *>> batches;
    for (const auto &item : content->messages) {
        switch (item.dataKind()) {
        case 100:
            if (const auto *ping = item.asPingResult()) {
                for (const auto &beam : ping->beams) {
                    // A beam with either of the two lowest flag bits set does not count towards
                    // the changed area: flags 1, 2 and 3 are passed over, while 4 is taken.
                    if ((beam.flags & 0x03) != 0)
                        continue;
                    if (std::isfinite(beam.easting) && std::isfinite(beam.northing)
                        && std::isfinite(beam.height))
                        extend(beam.easting, beam.northing);
                }
                pingChanged = m_drawing.updateCoverage(*ping);
            }
            break;
        case 101:
            if (const auto *position = item.asVehiclePosResult())
                batches[position->vehicleId].push_back(position);
            break;
        case 104:
            if (const auto *offset = item.asLineOffsetResult())
                m_activeLineBearing = offset->lineId == -1 ? noBearing : offset->sectionBearing;
            break;
        case 106:
            if (const auto *dredge = item.asDredgeResult()) {
                // The source may be a vehicle without a state here; its outline still counts
                // towards the grid area below.
                if (ChartVehicleState *state = m_drawing.findState(dredge->getSourceId())) {
                    state->bladeLine = dredge->secondLine;
                    state->digPoint = dredge->targetPoint(dredge->deepest);
                }
                for (uint32_t i = 0; i < dredge->toolOutline.count(); ++i)
                    extend(dredge->toolOutline.at(i).x, dredge->toolOutline.at(i).y);
            }
            break;
        case 108:
            if (const auto *logger = item.asLoggerStatus())
                m_recording = logger->state == 1;
            break;
        case 109:
            if (const auto *anchors = item.asAnchorStatusContainer())
                anchorsChanged = m_drawing.updateAnchors(*anchors);
            break;
        default:
            break;
        }
    }
    for (const auto &outline : content->outlines) {
        if (ChartVehicleState *state = m_drawing.findState(outline.first))
            state->toolOutline = outline.second;
    }
    const bool vehiclesChanged = m_drawing.updateVehicles(batches);
    // With anchors alone a replot is enough, and the grid and the view are left alone. If nothing
    // at all changed, not even that is done.
    if (!pingChanged && !vehiclesChanged && !hasData) {
        if (anchorsChanged)
            replotFromReply();
        return;
    }
    if (hasData) {
        if (auto *grid = m_plot->onlineGridLayer()) {
            const double larger = std::max(data.right - data.left, data.top - data.bottom);
            // Up to 10000 across, only the touched area is renewed: 300 by 40 qualifies. An area
            // 12000 wide does so only if it lies wholly within the view; otherwise the tiles are
            // rendered without an area.
            if (larger <= 10000.0 || m_plot->area().boundingRect().containsRect(data))
                grid->updateArea(data);
            else
                grid->renderTiles(nullptr);
        }
    }
    // The view moves before the replot, so that the new position and the new view appear in one
    // drawing. The test for an empty list is required, as trackVehicle takes the first state when
    // it finds no match.
    if (m_setup.VehicleTracking && !m_drawing.states().empty())
        trackVehicle();
    replotFromReply();
}

void ChartViewWidget::replotFromReply()
{
    ++m_replots;
    m_plot->replot(false);
}

// Turns the chart first and then decides whether to move it. An unknown tracked vehicle falls back
// to the first state, and an unknown orientation vehicle to the tracked one, so at least one state
// must exist.
void ChartViewWidget::trackVehicle()
{
    auto &states = m_drawing.states();
    const ChartVehicleState *tracked = m_drawing.findState(m_setup.TrackVehicleID);
    if (!tracked)
        tracked = &states.front();
    const ChartVehicleState *oriented = m_drawing.findState(m_setup.OrientationVehicleID);
    if (!oriented)
        oriented = tracked;
    bool hasPoints = false;
    for (const auto &shape : tracked->shapes)
        hasPoints = hasPoints || !shape->polygon().isEmpty();
    // Vehicles are placed before each replot, so a vehicle with a position has points once
    // drawn; a first position is placed here so that it counts at once.
    if (!hasPoints && !tracked->shapes.empty()
        && tracked->lastPosition.getOffsetPosition(tracked->referenceLocationId)) {
        m_drawing.drawVehicles();
        for (const auto &shape : tracked->shapes)
            hasPoints = hasPoints || !shape->polygon().isEmpty();
    }
    // A vehicle with nothing drawn has no usable position, and following it would send the view to
    // the origin.
    if (!hasPoints)
        return;
    const double offset = m_setup.ChartViewOrientationOffset;
    double d = 0.0;
    // The wanted rotation d is the reference direction less the offset: a line bearing of 120 with
    // an offset of 30 gives 90. Orientation 0 uses no direction at all, 3 uses the active line, 2
    // the course over ground, and the rest the grid heading. Orientation 3 without a line bearing
    // ends up with the heading too.
    if (m_setup.Orientation == 0) {
        d = -offset;
        m_plot->setViewRotation(d);
    } else if (m_setup.Orientation == 3 && m_activeLineBearing != noBearing) {
        d = m_activeLineBearing - offset;
        m_plot->setViewRotation(d);
    } else {
        const auto &last = oriented->lastPosition;
        d = (m_setup.Orientation == 2 ? last.courseOverGround : last.gridHeading) - offset;
        // Small swings are left out to keep the chart steady: heading 93 at rotation 90 with a
        // tolerance of 5 does not turn it. d still holds 93, for use if the view is re-centred
        // below.
        if (ChartViewRules::orientationTurns(d, m_plot->rotation(), m_setup.OrientationTolerance))
            m_plot->setViewRotation(d);
    }

    const QSize size = m_plot->screenSize();
    const double w = size.width();
    const double h = size.height();
    const Tvl::Math::Point3D p = ChartVehicleDrawing::trackedPosition(*tracked);
    const Tvl::Math::Point3D s = m_plot->worldToScreen(p);
    // Screen rows count downwards while the box has its top at h, so y is flipped: with h = 600,
    // row 100 becomes 500.
    const Tvl::Math::Point3D v(s.x, h - s.y);
    Tvl::Math::Rect2D box(0.0, h, w, 0.0);
    // A tolerance of 60 moves each edge in by 20 percent; the higher the tolerance, the further
    // the vehicle may wander before the view moves.
    box.shrinkPercent(ChartViewRules::trackingShrinkPercent(m_setup.VehicleTrackingTolerance));
    bool recentre = false;
    Tvl::Math::Point3D centre = p;
    // In this case the vehicle is put in the middle, and only once it has left the box.
    if (m_setup.VehicleTrackingMode == 1 || m_setup.Orientation == 0) {
        recentre = !box.containsPoint(v);
    } else {
        // In the remaining case the vehicle starts at the rear and travels towards the middle,
        // which leaves most of the view ahead of it. As the chart is turned by d, its reference
        // direction appears on screen at the angle offset, 0 being straight up.
        const Tvl::Math::Point3D c = box.center();
        Tvl::Math::Point3D f = movedPoint(c, 1000000.0, offset);
        Tvl::Math::Point3D b = movedPoint(c, 1000000.0, offset + 180.0);
        // Clipped from the far forward point, so that b lands where the backward ray leaves.
        box.intersectsSegment(f, b);
        // The box's extent across the travel direction; half of it becomes the width of a band
        // along that direction. With offset 0 and a box 600 wide the band is 300 wide, so a
        // vehicle more than 150 to the side of the middle re-centres the view.
        const double e = std::max(std::fabs(std::sin(offset * kDegToRad)) * (box.top - box.bottom),
            std::fabs(std::cos(offset * kDegToRad)) * (box.right - box.left));
        const Tvl::Math::OrientedBox2D band(
            c, e * 0.5, 1000000.0, Tvl::Math::normalizeAngle360(offset));
        if (band.containsPoint(v) && box.containsPoint(v))
            recentre = std::hypot(v.x - b.x, v.y - b.y) > std::hypot(c.x - b.x, c.y - b.y);
        else
            recentre = true;
        if (recentre) {
            const Tvl::Math::Point3D cw = m_plot->area().center();
            const Tvl::Math::Point3D bw = m_plot->screenToWorld(Tvl::Math::Point3D(b.x, h - b.y));
            // The new centre lies ahead of the vehicle by the ground distance between the middle
            // and b, along d + offset, which is the reference direction itself. The vehicle thus
            // lands on b again.
            centre = movedPoint(p, std::hypot(bw.x - cw.x, bw.y - cw.y), d + offset);
        }
    }
    if (recentre) {
        // The centre was worked out for rotation d, so a turn held back by the tolerance has to be
        // made up before the view moves.
        if (m_plot->rotation() != d)
            m_plot->setViewRotation(d);
        m_plot->setCenter(centre);
    }
}

// Sets a new scale, on request with the vehicle kept in view. Without tracking or a position the
// plot's present centre is left to setScale.
void ChartViewWidget::zoomToScale(double scale, bool keepVehicle)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(scale > 0.0))
        return;
    bool haveCentre = false;
    Tvl::Math::Point3D centre;
    const auto &states = m_drawing.states();
    if (keepVehicle && m_setup.VehicleTracking && !states.empty()) {
        const Tvl::Math::Point3D p = ChartVehicleDrawing::trackedPosition(states.front());
        // A position of all zeros means that none has arrived yet.
        if (!(p.x == 0.0 && p.y == 0.0 && p.z == 0.0)) {
            haveCentre = true;
            centre = p;
            const double s0 = m_plot->scaleDenominator();
            if (m_setup.VehicleTrackingMode == 2 && s0 > 0.0) {
                Tvl::Math::OrientedBox2D a = m_plot->area();
                const Tvl::Math::Point3D ac = a.center();
                const double distance = std::hypot(ac.x - p.x, ac.y - p.y);
                const double bearing = std::atan2(ac.x - p.x, ac.y - p.y) / kDegToRad;
                // The distance from vehicle to centre shrinks or grows with the scale, so the
                // vehicle keeps its place on screen: from 1:10000 to 1:5000, 400 m becomes 200 m
                // on the same bearing.
                const Tvl::Math::Point3D n = movedPoint(p, distance / s0 * scale, bearing);
                a.setCenter(n);
                a.setWidth(a.width() * scale / s0);
                a.setLength(a.length() * scale / s0);
                // Tests the view as it will be after zooming. If the vehicle would fall outside
                // it, the centre stays on the vehicle itself.
                if (a.containsPoint(p))
                    centre = n;
            }
        }
    }
    if (haveCentre)
        m_plot->setScale(scale, centre);
    else
        m_plot->setScale(scale);
}

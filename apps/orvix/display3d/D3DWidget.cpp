/*
 * Feeds batches of survey messages into a 3-D view and keeps the user's choices in m_settings. A
 * change of colour mode, systems or survey configuration is stored first and then goes through
 * applySettings, which hands the values to the view and rebuilds its vehicle and fan objects. A
 * message batch adds pings, moves the vehicle models, redraws the fans and sets the tracking point
 * before one scene update. Scene objects are held by id and looked up in the view when needed, and
 * positions are drawn relative to the view's origin.
 */
#include "display3d/D3DWidget.h"

#include "display3d/DiaSetup3DWidget.h"
#include "displaybase/ToolBarActions.h"

#include "acquisition/settings/GlobalSettings.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/PingResult.h"
#include "grid/view/ViewProperties.h"
#include "surveyconfig/systems/SystemBase.h"
#include "view/GlobalPointVisibility.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/scene/BasicVehicleObject.h"
#include "view3d/scene/ColorModeList.h"
#include "view3d/scene/LineFanObject.h"
#include "view3d/scene/ModelFiles.h"
#include "view3d/view/Widget3DViewDynamic.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/combos/QToolBarComboBox.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <limits>

using Tvl::Math::Point3D;

namespace {

// All three coordinates exactly zero stand for an origin that is not chosen yet, which
// updateVehicle tests before it sets one. The comparison is exact: (0, 0, 0.01) already counts as
// set.
bool isUnset(const Point3D &p)
{
    return p.x == 0.0 && p.y == 0.0 && p.z == 0.0;
}

Point3D pingPosition(const Tvl::Data::PingResult &ping)
{
    return Point3D(ping.tdEasting, ping.tdNorthing, ping.tdHeight);
}

} // namespace

// The view must exist before buildToolBar, which connects the Zoom All and Clear actions straight
// to it. The widgets made here are Qt children and are deleted with this one.
D3DWidget::D3DWidget(QWidget *parent)
    : Display::OrvixWidgetBase(parent)
    , m_globalSettings(std::make_unique<Tvl::OrvixShared::GlobalSettings>())
    , m_informer([this](const QString &text) {
        QMessageBox::information(this, QString(), text, QMessageBox::Ok);
    })
{
    setObjectName(QStringLiteral("D3DWidget"));
    setWindowTitle(tr("3D Display"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/3D.png")));
    resize(522, 348);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new Tvl::VTKWidgets::Widget3DViewDynamic(central);
    m_view->setObjectName(QStringLiteral("widget3DView"));
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_view->setClock(&Tvl::OrvixShared::currentClockTime);
    layout->addWidget(m_view);
    setCentralWidget(central);
    buildToolBar();

    // Point size and vertical scale can change inside the view without applySettings. Storing them
    // here keeps m_settings in step; otherwise the next applySettings would push the old value
    // back and saveSettings would lose the change.
    connect(m_view, &Tvl::VTKWidgets::Widget3DView::OnChangedPointSize, this,
        [this](int size) { m_settings.pointSize = size; });
    connect(m_view, &Tvl::VTKWidgets::Widget3DView::OnChangedVScale, this,
        [this](double scale) { m_settings.zScale = scale; });
    connect(m_view, &Tvl::VTKWidgets::Widget3DView::OnRightMouseButtonUp, this,
        &D3DWidget::onRightMouseButtonUp);
    connect(m_view, &Tvl::VTKWidgets::Widget3DView::OnRecenteredByMouse, this,
        &D3DWidget::onRecentered);
}

// Defined here, where GlobalSettings.h is included: the unique_ptr needs the complete type to
// delete its object, and the header only declares the class.
D3DWidget::~D3DWidget() = default;

// The actions are connected through triggered, which fires on a user's click but not on
// setChecked. syncToolBar can therefore set the check marks from m_settings without running these
// handlers.
void D3DWidget::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("toolBar"));
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    const auto make = [this](const char *name, const QString &text, const QString &tip,
                          const char *icon, bool checkable) {
        return Display::addToolAction(m_toolBar, this, name, text, tip, icon, checkable);
    };
    m_actionSetup = make("actionSetup", tr("Setup display..."), tr("Setup display"),
        ":/Orvix/Resources/view-properties.png", false);
    m_actionShowRejections = make("actionShowRejections", tr("Show Rejections"),
        tr("Show or Hide Rejected Beams"), ":/Orvix/Resources/ShowRejectedPoints.png", true);
    m_actionZoomAll = make("actionZoomAll", tr("Zoom All"), tr("Zoom to the extents"),
        ":/Orvix/Resources/zoom-fit-best-3.png", false);
    m_actionClear = make("actionClear", tr("Clear"), tr("Clear the graphs"),
        ":/Orvix/Resources/dialog-close.png", false);
    m_actionTrackData = make("actionTrackData", tr("Track Data"), tr("Track Data"),
        ":/Orvix/Resources/Tracking.png", true);
    m_actionShading = make("actionShading", tr("Orthogonal scaling"),
        tr("Switch Orthogonal scaling on or off"), ":/Orvix/Resources/light_bulb_off.png", true);
    QIcon shadingIcon(QStringLiteral(":/Orvix/Resources/light_bulb_off.png"));
    shadingIcon.addFile(QStringLiteral(":/Orvix/Resources/light_bulb.png"), QSize(), QIcon::Normal,
        QIcon::On);
    m_actionShading->setIcon(shadingIcon);
    m_actionShading->setChecked(true);
    m_actionAutoRange = make("actionAutoRange", tr("Auto Range"), tr("Auto range colors"),
        ":/Orvix/Resources/AutoScale.png", false);
    m_toolBar->addSeparator();
    m_colorModeCombo = new Tvl::Widgets::QToolBarComboBox(m_toolBar);
    // Filled before currentIndexChanged is connected below, so filling cannot reach
    // onColorModeChanged and applySettings while the widget is still being built.
    Tvl::VTKWidgets::fillColorModeComboBox(m_colorModeCombo, false, false, 0);
    m_toolBar->insertWidget(m_actionAutoRange, m_colorModeCombo);
    m_systemCombo = new Tvl::Widgets::QCheckComboBox(m_toolBar);
    m_toolBar->addWidget(m_systemCombo);

    connect(m_actionSetup, &QAction::triggered, this, &D3DWidget::onSetup);
    connect(m_actionZoomAll, &QAction::triggered, m_view, &Tvl::VTKWidgets::Widget3DView::ZoomAll);
    connect(m_actionTrackData, &QAction::triggered, this,
        [this](bool checked) { m_settings.trackingEnabled = checked; });
    connect(m_actionShading, &QAction::triggered, this, [this](bool checked) {
        m_settings.shading = checked;
        applySettings();
    });
    connect(m_actionShowRejections, &QAction::triggered, this, [this](bool checked) {
        m_settings.showRejectedPoints = checked;
        applySettings();
    });
    connect(m_actionAutoRange, &QAction::triggered, this, &D3DWidget::onAutoRange);
    connect(m_actionClear, &QAction::triggered, m_view,
        &Tvl::VTKWidgets::Widget3DViewDynamic::clearPings);
    connect(m_colorModeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &D3DWidget::onColorModeChanged);
    connect(m_systemCombo, &Tvl::Widgets::QCheckComboBox::checkedItemsChanged, this,
        &D3DWidget::onSystemsChecked);
}

void D3DWidget::setInformer(std::function<void(const QString &)> informer)
{
    if (informer)
        m_informer = std::move(informer);
}

// Framework hooks

void D3DWidget::initialise(const Display::DisplayInit &init)
{
    QString error;
    if (!Tvl::VTKWidgets::installDefaultModels(&error)) {
        // Told once the display is up: a box here would run the event loop inside its set-up.
        QTimer::singleShot(0, this, [this, error] {
            m_informer(tr("The vessel models could not be installed, the vehicles are drawn "
                          "without them:\n")
                + error);
        });
    }
    // The order matters: restoreSettings may need the first vehicle of m_configuration, and
    // applySettings reads the configuration, the settings and the global settings together. The
    // result is ignored because applySettings runs here in any case.
    applySurveyConfiguration(init.configuration);
    restoreSettings(init.settings);
    *m_globalSettings = init.globalSettings;
    applySettings();
    // The vertical scale of the settings came after the camera: give the camera again, so that
    // the saved direction comes back in world terms.
    m_view->SetCamera(m_restoredCamera);
}

void D3DWidget::onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    if (applySurveyConfiguration(configuration))
        applySettings();
}

void D3DWidget::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings)
{
    // Taken before the assignment, which would make the old and new colour equal. Only the
    // background goes to the view at once; the colour maps follow with the next applySettings, and
    // the position precision is read at each recentring.
    const QColor previous = m_globalSettings->BackgroundColor;
    *m_globalSettings = settings;
    if (settings.BackgroundColor != previous) {
        Tvl::VTKWidgets::View3DProperties props = m_view->GetViewProperties();
        props.BackgroundColor = settings.BackgroundColor;
        m_view->SetViewProperties(props);
    }
}

QVariantMap D3DWidget::saveSettings() const
{
    QVariantMap map = m_settings.toVariantMap();
    // The camera is stored as its offset from the focal point; the focal point itself is not kept.
    // A camera at (10, 20, 80) looking at (10, 20, 30) gives the deltas 0, 0 and 50.
    const Tvl::VTKWidgets::View3DCamera camera = m_view->GetCamera();
    map.insert(QStringLiteral("LastCameraDeltaX"), camera.position.x - camera.focalPoint.x);
    map.insert(QStringLiteral("LastCameraDeltaY"), camera.position.y - camera.focalPoint.y);
    map.insert(QStringLiteral("LastCameraDeltaZ"), camera.position.z - camera.focalPoint.z);
    map.insert(QStringLiteral("LastCameraViewUpX"), camera.viewUp.x);
    map.insert(QStringLiteral("LastCameraViewUpY"), camera.viewUp.y);
    map.insert(QStringLiteral("LastCameraViewUpZ"), camera.viewUp.z);
    return map;
}

void D3DWidget::restoreSettings(const QVariantMap &map)
{
    // Without stored settings the first vehicle is tracked, so m_configuration has to be filled
    // before this call.
    if (!m_settings.fromVariantMap(map) && !m_configuration.vehicles.isEmpty())
        m_settings.trackingItemId = m_configuration.vehicles.first().getId();
    // With the focal point at zero the stored offset is the position itself. An empty map gives
    // position (0, 0, 50) and up (0, 1, 0): a look straight down with the Y axis upwards on the
    // screen.
    Tvl::VTKWidgets::View3DCamera camera;
    camera.focalPoint = Point3D(0.0, 0.0, 0.0);
    camera.position = Point3D(map.value(QStringLiteral("LastCameraDeltaX"), 0.0).toDouble(),
        map.value(QStringLiteral("LastCameraDeltaY"), 0.0).toDouble(),
        map.value(QStringLiteral("LastCameraDeltaZ"), 50.0).toDouble());
    camera.viewUp = Point3D(map.value(QStringLiteral("LastCameraViewUpX"), 0.0).toDouble(),
        map.value(QStringLiteral("LastCameraViewUpY"), 1.0).toDouble(),
        map.value(QStringLiteral("LastCameraViewUpZ"), 0.0).toDouble());
    m_restoredCamera = camera;
    m_view->SetCamera(camera);
}

void D3DWidget::replaceSettings(const D3DSettings &settings)
{
    // Equal settings return early and spare the rebuild. The disabled systems are compared before
    // m_settings is overwritten; a difference there also empties the ping buffer.
    if (settings == m_settings)
        return;
    if (settings.disabledSystems != m_settings.disabledSystems)
        m_view->clearPings();
    m_settings = settings;
    applySettings();
}

// Data

void D3DWidget::onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages)
{
    // Keyed by system id. A later ping of the batch replaces an earlier one, so fans and tracking
    // use the last ping in message order. The pointers come from the messages and are used only
    // inside this call.
    std::map<int, const Tvl::Data::PingResult *> newestPing;
    std::set<int> updatedVehicles;
    for (const Tvl::OrvixShared::OrvixMessage &message : messages) {
        if (message.dataKind() == 100) {
            const Tvl::Data::PingResult *ping = message.asPingResult();
            // A ping of a disabled system is dropped before it enters the buffer, so it cannot
            // move a fan or the tracking point either.
            if (ping == nullptr || m_settings.disabledSystems.count(ping->systemId) != 0)
                continue;
            m_view->addPing(*ping);
            newestPing[ping->systemId] = ping;
        } else if (message.dataKind() == 101) {
            if (const Tvl::Data::VehiclePosResult *result = message.asVehiclePosResult()) {
                updateVehicle(*result);
                updatedVehicles.insert(result->vehicleId);
            }
        }
    }
    // Done after the loop, so ten pings of one system in a batch build its fan once, not ten
    // times.
    updateBeamFans(newestPing);
    if (!newestPing.empty() || !updatedVehicles.empty()) {
        m_view->pruneBuffer();
        // updateTracking runs before updateScene, so the view already has the new tracking point.
        // The argument below reads as (checked && tracked) ? 3 : 0, so it is also 0 when the
        // tracked item had no data in this batch.
        const bool tracked = updateTracking(updatedVehicles, newestPing);
        m_view->updateScene(false, m_actionTrackData->isChecked() && tracked ? 3 : 0);
    }
}

// Null for an unknown id. The pointer goes into m_vehicles and is valid only until applySettings
// clears that vector, so it must not be kept.
D3DWidget::VehicleEntry *D3DWidget::findVehicle(int vehicleId)
{
    for (VehicleEntry &entry : m_vehicles) {
        if (entry.vehicleId == vehicleId)
            return &entry;
    }
    return nullptr;
}

void D3DWidget::updateVehicle(const Tvl::Data::VehiclePosResult &result)
{
    if (m_configuration.vehicles.isEmpty())
        return;
    VehicleEntry *entry = findVehicle(result.vehicleId);
    if (entry == nullptr)
        return;
    entry->lastResult = result;
    const Tvl::Data::VehicleOffsetPosition *offset = result.findFlaggedOffsetPosition();
    if (offset == nullptr)
        return;
    // Stored before the visibility test, so that updateTracking can also follow a vehicle whose
    // model is hidden.
    entry->position = Point3D(offset->easting, offset->northing, offset->height);
    if (!entry->visible)
        return;
    const auto model = m_view->findObject(entry->objectId);
    if (!model)
        return;
    // The first position drawn becomes the origin if the view has none. A first position of
    // (500000, 6000000, 2) then gives the pose (0, 0, 0), and the same place at easting 500010
    // gives (10, 0, 0).
    if (isUnset(m_view->Origin()))
        m_view->setOrigin(entry->position);
    model->setPose(entry->position - m_view->Origin(), result.pitch, result.roll, result.gridHeading);
    model->setVerticalScale(m_view->GetViewProperties().VerticalScale);
}

void D3DWidget::updateBeamFans(const std::map<int, const Tvl::Data::PingResult *> &newestPing)
{
    if (!m_settings.showBeamFan || newestPing.empty())
        return;
    const Point3D origin = m_view->Origin();
    // At least 1, because the remainder by zero below would be undefined.
    const int interval = std::max(1, m_settings.beamFanDrawInterval);
    for (const auto &[systemId, ping] : newestPing) {
        const auto fanEntry = m_fans.find(systemId);
        if (fanEntry == m_fans.end())
            continue;
        auto fan = std::dynamic_pointer_cast<Tvl::VTKWidgets::LineFanObject>(
            m_view->findObject(fanEntry->second.fanObjectId));
        if (!fan)
            continue;
        Tvl::Math::PolyLine3D ends;
        const int count = int(ping->beams.size());
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            const Tvl::Data::PingBeam &beam = ping->beams[std::size_t(i)];
            // Bit 0x01 marks a rejected beam. Beams skipped here do not raise drawn, so the
            // interval counts only the beams that are shown.
            if (!m_settings.showRejectedPoints && (beam.flags & 0x01) != 0)
                continue;
            // Takes the first of each interval of kept beams, and the last beam so that the fan
            // reaches its edge. With 12 beams and interval 5 these are 0, 5, 10 and 11; with beams
            // 0 and 1 rejected they are 2, 7 and 11. A rejected last beam was skipped above and
            // adds no end.
            if (drawn % interval == 0 || i >= count - 1)
                ends.addPoint(
                    Point3D(beam.easting, beam.northing, Tvl::Data::getBeamZ(beam)) - origin);
            ++drawn;
        }
        fan->setGeometry(pingPosition(*ping) - origin, ends);
        fan->buildActors(m_view->renderWindow());
        fan->setVerticalScale(m_settings.zScale);
    }
}

// True only when the tracked item had data in this batch; otherwise the view keeps its tracking
// point.
bool D3DWidget::updateTracking(
    const std::set<int> &updatedVehicles, const std::map<int, const Tvl::Data::PingResult *> &newestPing)
{
    const int id = m_settings.trackingItemId;
    Point3D position;
    if (id > 0) {
        VehicleEntry *entry = updatedVehicles.count(id) ? findVehicle(id) : nullptr;
        if (entry == nullptr)
            return false;
        position = entry->position;
    } else if (id < 0) {
        // Systems are stored negated: an id of -7 looks up system 7. A disabled system never gets
        // into newestPing and so is not followed.
        const auto ping = newestPing.find(-id);
        if (ping == newestPing.end())
            return false;
        position = pingPosition(*ping->second);
    } else {
        return false;
    }
    m_view->setTrackingPoint(position - m_view->Origin(), false);
    return true;
}

std::vector<Point3D> D3DWidget::fanEnds(int systemId) const
{
    const auto entry = m_fans.find(systemId);
    if (entry == m_fans.end())
        return {};
    const auto fan = std::dynamic_pointer_cast<Tvl::VTKWidgets::LineFanObject>(
        m_view->findObject(entry->second.fanObjectId));
    return fan ? fan->ends().points() : std::vector<Point3D>();
}

int D3DWidget::vehicleObjectId(int vehicleId) const
{
    for (const VehicleEntry &entry : m_vehicles) {
        if (entry.vehicleId == vehicleId)
            return entry.objectId;
    }
    return 0;
}

// Settings

void D3DWidget::applySettings()
{
    m_systemCombo->setUncheckedItemIdSet(m_settings.disabledSystems);

    Tvl::Grid::ViewProperties gvp;
    // The stored pair may come in either order: (30, -10) becomes minimum -10 and maximum 30.
    gvp.heightMin = std::min(m_settings.bathyRange.first, m_settings.bathyRange.second);
    gvp.heightMax = std::max(m_settings.bathyRange.first, m_settings.bathyRange.second);
    gvp.intensityMin = m_settings.intensityRange.first;
    gvp.intensityMax = m_settings.intensityRange.second;
    for (int i = 0; i < gvp.colorMaps.count(); ++i) {
        // The mode is read before setEntry and set again after it, so filling the entries cannot
        // change it.
        const auto mode = gvp.colorMaps.mode();
        gvp.colorMaps.setEntry(i, m_settings.colorMap, m_settings.colorMapInverted,
            m_settings.underflowColor, m_settings.overflowColor);
        gvp.colorMaps.setMode(mode);
    }

    Tvl::Colors::ColorTable table;
    table.clear();
    for (const QColor &color :
        {QColor(Qt::blue), QColor(Qt::yellow), QColor(Qt::green), QColor(Qt::darkGreen)})
        table.addColor(color);

    // Starts from the view's present properties, so fields that are not set below keep their
    // values.
    Tvl::VTKWidgets::View3DProperties props = m_view->GetViewProperties();
    props.VerticalScale = m_settings.zScale;
    props.PointSize = m_settings.pointSize;
    props.AutoscaleColors = false;
    props.ShowPointSizeWidget = m_settings.showPointSizeSlider;
    props.ShowZScaleWidget = m_settings.showZScaleSlider;
    props.ShowDisabledPoints = m_settings.showRejectedPoints;
    props.BackgroundColor = m_globalSettings->BackgroundColor;
    props.RejectionColor = QColor(Qt::magenta);
    props.UsePointShading = m_settings.shading;
    props.ShadingMode = 0;
    props.ColorMode = m_settings.colorMode;
    m_view->SetProperties(gvp, Tvl::View::GlobalPointVisibility(), props, table,
        m_globalSettings->ColorMaps);

    m_view->setMaxAge(m_settings.maxAge);
    // A negative count becomes 0 first; cast directly, -1 would turn into the largest uint64_t
    // value and so lift the limit.
    m_view->setMaxPoints(uint64_t(std::max(0, m_settings.maxPointsInBuffer)));
    // This drops the scene objects behind the ids held in m_vehicles and m_fans, so the loops
    // below must store new ones. A new vehicle entry starts at position zero and gets its place
    // with the next result.
    m_view->removeAllObjects();

    m_vehicles.clear();
    for (const Tvl::SurveyConfig::Vehicle &vehicle : m_configuration.vehicles) {
        VehicleEntry entry;
        entry.vehicleId = vehicle.getId();
        entry.visible = m_settings.hiddenVehicles.count(entry.vehicleId) == 0;
        // A hidden vehicle gets no model and keeps object id 0. The new object is handed to the
        // view, and only the returned id is kept here.
        if (entry.visible)
            entry.objectId = m_view->addObject(new Tvl::VTKWidgets::BasicVehicleObject(vehicle));
        m_vehicles.push_back(entry);
    }
    for (const Tvl::SurveyConfig::SystemBase *system : m_configuration.getSoundingSystems(true)) {
        FanEntry entry;
        entry.systemId = system->getId();
        if (m_settings.showBeamFan)
            entry.fanObjectId =
                m_view->addObject(new Tvl::VTKWidgets::LineFanObject(m_settings.beamFanColor, 1));
        entry.enabled = m_settings.disabledSystems.count(entry.systemId) == 0;
        m_fans[entry.systemId] = entry;
    }
    syncToolBar();
}

bool D3DWidget::applySurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // Compared before the assignment, which would leave no difference to find. The relevant bits
    // add up to 0x11F07, so a change of 0x8 alone stores the new configuration but returns false
    // and leaves combo and scene as they are.
    const uint32_t changes = m_configuration.compareChanges(configuration);
    const uint32_t relevant = 0x1 | 0x2 | 0x4 | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x10000;
    m_configuration = configuration;
    if ((changes & relevant) == 0)
        return false;
    fillSystemCombo();
    return true;
}

void D3DWidget::fillSystemCombo()
{
    // Clearing and refilling could otherwise emit checkedItemsChanged, and onSystemsChecked would
    // take systems that are unchecked at that moment as disabled. The stored check marks come back
    // with the applySettings that follows.
    const QSignalBlocker blocker(m_systemCombo);
    m_systemCombo->clear();
    for (const Tvl::SurveyConfig::SystemBase *system : m_configuration.getSoundingSystems(true)) {
        if (system->isEnabled())
            m_systemCombo->addItemWithLabel(system->getName(), system->getName(), system->getId());
    }
    m_systemCombo->setEnabled(m_systemCombo->count() > 1);
}

void D3DWidget::syncToolBar()
{
    m_actionTrackData->setChecked(m_settings.trackingEnabled);
    m_actionShading->setChecked(m_settings.shading);
    m_actionShowRejections->setChecked(m_settings.showRejectedPoints);
    // Without the blocker a new index would call onColorModeChanged, which runs applySettings and
    // ends up here again. A mode missing from the list shows the first entry, while m_settings
    // keeps its value.
    const QSignalBlocker blocker(m_colorModeCombo);
    const int index = m_colorModeCombo->findData(m_settings.colorMode);
    m_colorModeCombo->setCurrentIndex(index < 0 ? 0 : index);
}

// User actions

void D3DWidget::onAutoRange()
{
    // Modes 0, 3 and 4 belong to the bathymetry, intensity and quality ranges; for other modes
    // there is no range to store.
    const int mode = m_settings.colorMode;
    if (mode != 0 && mode != 3 && mode != 4) {
        m_informer(tr("Auto Range is not support for this color mode."));
        return;
    }
    const auto range = m_view->pingValueRange(mode, true);
    const double largest = std::numeric_limits<double>::max();
    // The largest double at both ends is the sign for no data, not a range, and must not get into
    // the settings.
    if (range.first == largest && range.second == largest) {
        m_informer(tr("No ping data available."));
        return;
    }
    if (mode == 0)
        m_settings.bathyRange = range;
    else if (mode == 3)
        m_settings.intensityRange = range;
    else
        m_settings.qualityRange = range;
    applySettings();
}

void D3DWidget::onSetup()
{
    // exec waits for the user but runs an event loop, so other events are still handled meanwhile.
    // Cancel leaves m_settings untouched.
    DiaSetup3DWidget dialog(m_settings, m_configuration, *m_globalSettings, this);
    if (dialog.exec() == QDialog::Accepted)
        replaceSettings(dialog.settings());
}

void D3DWidget::onColorModeChanged(int index)
{
    m_settings.colorMode = m_colorModeCombo->itemData(index).toInt();
    applySettings();
}

void D3DWidget::onSystemsChecked(const std::vector<int> &checked)
{
    // Turns the checked ids into the set of unchecked ones: with systems 1, 2 and 3, of which 1
    // and 3 are checked, the result is {2}.
    std::set<int> disabled;
    const std::set<int> on(checked.begin(), checked.end());
    for (const Tvl::SurveyConfig::SystemBase *system : m_configuration.getSoundingSystems(true)) {
        if (on.count(system->getId()) == 0)
            disabled.insert(system->getId());
    }
    // A signal that brings no change ends here and does not rebuild the scene.
    if (disabled == m_settings.disabledSystems)
        return;
    m_settings.disabledSystems = disabled;
    applySettings();
}

void D3DWidget::onRecentered(const Point3D &center)
{
    // Each %.*f takes the precision as an int ahead of its value: with precision 2, (1.5, 2, 3)
    // reads E:1.50, N:2.00, H:3.00.
    const int precision = m_globalSettings->ItemFormatting.FmtProjectedPosPrecision;
    emit cursorMessage(QString::asprintf("E:%.*f, N:%.*f, H:%.*f", precision, center.x, precision,
        center.y, precision, center.z));
}

// The menu uses the same QAction objects as the tool bar, so the Track Data check mark agrees in
// both. popup returns at once; the chosen action works through the connections made in
// buildToolBar.
void D3DWidget::onRightMouseButtonUp(QPointF, QPoint screen, int)
{
    QMenu *menu = popupMenu(true);
    menu->addAction(m_actionZoomAll);
    menu->addSeparator();
    menu->addAction(m_actionTrackData);
    menu->addSeparator();
    menu->addAction(m_actionSetup);
    menu->popup(m_view->mapToGlobal(screen));
}

/*
 * Builds the set-up dialog of a chart display, fills it from a sChartViewWidgetSetup and reads it
 * back into a new one. The constructor runs in a fixed order: buildForm creates the widgets, the
 * fill methods put the choices in the combo boxes, loadControls selects the stored values, and
 * updateControls then hides or disables what does not apply. From there the widgets hold the
 * state, except for the zoom tool bar block, which has its own dialog. OK and Apply both take
 * their values through getSetup. Window geometry, last tab and last layer row are kept in
 * QSettings, apart from the set-up.
 */
#include "chartview/DiaSetupChartViewWidget.h"

#include "chartview/DiaZoomToolbarSetup.h"
#include "chartview/TargetLayerSettingsWidget.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view/widgets/LayerSettingsManagerWidget.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The QSettings group is the same for every instance of this dialog, so all chart displays share
// one remembered geometry, tab and layer row.
const QString kGroup = QStringLiteral("DiaSetupChartView");
// The degree sign is given by its code point, so it does not depend on the encoding of this source
// file.
const QString kDegree = QString(QChar(0x00B0));

// The entry whose data equals the value, else the first.
void selectData(QComboBox *box, const QVariant &value)
{
    const int index = box->findData(value);
    // A stored re-centre tolerance of 40 is not in its list, so findData gives -1 and entry 0, the
    // 5% one, is selected. An empty box stays without a selection.
    box->setCurrentIndex(index >= 0 ? index : 0);
}

QSpinBox *widthBox(QWidget *parent, const QString &name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // The spin box clamps what it is given: a stored pen width of 0 shows as 1, and getSetup then
    // returns 1.
    box->setRange(1, 99);
    box->setPrefix(QString());
    // These helpers are free functions, so this text is translated in the context of QObject and
    // not in that of the dialog.
    box->setToolTip(QObject::tr("Select pen width"));
    return box;
}

Tvl::Widgets::QColorComboBox *colourBox(QWidget *parent, const QString &name, const QString &tip)
{
    auto *box = new Tvl::Widgets::QColorComboBox(parent);
    box->setObjectName(name);
    box->setNamedColors(false);
    box->setMaxVisibleItems(25);
    box->setToolTip(tip);
    return box;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

DiaSetupChartViewWidget::DiaSetupChartViewWidget(const sChartViewWidgetSetup &setup,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const Tvl::View::ColorMapCollection &colorMaps, const Tvl::Math::OrientedBox2D &viewArea,
    QWidget *parent)
    : QDialog(parent)
    , m_configuration(configuration)
{
    // Has to run first, because the calls after it use the widget pointers, which are null until
    // then.
    buildForm(configuration.isAnchorHandlingEnabled());
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaSetupChartViewWidget::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaSetupChartViewWidget::reject);
    // Apply triggers neither accepted nor rejected, so it is caught through clicked, which also
    // fires for OK and Cancel.
    connect(m_buttons, &QDialogButtonBox::clicked, this, &DiaSetupChartViewWidget::onButtonClicked);
    connect(m_zoomButton, &QPushButton::clicked, this, &DiaSetupChartViewWidget::onZoomToolbar);

    fillOrientationCombos();
    // The fill methods select their own entry as they go, since the stored ids may need a
    // replacement. The other combo boxes are selected in loadControls, which therefore has to come
    // after fillOrientationCombos.
    fillTrackedLocations(setup.TrackVehicleID, setup.TrackLocationID);
    fillOrientationVehicles(setup.OrientationVehicleID);
    fillVisibleVehicles(setup.hiddenVehicles);

    m_layers->setPageMode(2);
    m_layers->setAddableKinds({ 2, 3, 6, 8 });
    m_layers->addPage(new TargetLayerSettingsWidget);
    m_layers->showGridPage(true, true, false, true, false, false, false, &colorMaps);
    m_layers->setViewExtent(viewArea.boundingRect());
    m_layers->setCrs(configuration.geodeticSettings.getCRSDef());
    m_layers->setLayers(setup.layers);

    loadControls(setup);
    // The clicked signal comes from the user and not from setChecked, so loading the values does
    // not call updateControls through these boxes. That is why it is called once by hand at the
    // end.
    for (QCheckBox *box : { m_showTrack, m_swath, m_port, m_stbd })
        connect(box, &QCheckBox::clicked, this, &DiaSetupChartViewWidget::updateControls);
    connect(m_resetOffset, &QToolButton::clicked, this, &DiaSetupChartViewWidget::onResetOffset);
    m_zoomBlock = setup.zoomToolBar;
    // Comes after setLayers because it selects a layer row by number, and after buildForm because
    // it replaces the default size and tab set there.
    restoreState();
    updateControls();
}

DiaSetupChartViewWidget::~DiaSetupChartViewWidget() = default;

// Creates the three tabs and stores the widgets that other methods need in the members. It puts no
// set-up values in. The anchors flag changes nothing but the caption of the inter-vehicle check
// box; the value behind that box is the same setting either way.
void DiaSetupChartViewWidget::buildForm(bool anchors)
{
    setWindowTitle(tr("Setup Chart Display"));
    setAccessibleDescription(QStringLiteral("Chart View"));
    resize(701, 898);
    setSizeGripEnabled(true);
    auto *main = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    main->addWidget(m_tabs);
    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    main->addWidget(m_buttons);

    // General
    auto *general = new QWidget;
    // The page has no parent yet; addTab hands it to the tab widget, which then owns it. The pages
    // of the other two tabs work the same way.
    general->setObjectName(QStringLiteral("tabGeneral"));
    auto *generalLayout = new QVBoxLayout(general);
    auto *orientation = new QGroupBox(tr("Chart Orientation"), general);
    orientation->setObjectName(QStringLiteral("gbChartOrientation"));
    auto *o = new QGridLayout(orientation);
    m_orientationMode = new QComboBox(orientation);
    m_orientationMode->setObjectName(QStringLiteral("cmbOrientationMode"));
    o->addWidget(label(orientation, QStringLiteral("lbOrientationMode"), tr("Mode:")), 0, 0);
    // Spans columns 1 and 2, because column 2 is needed for the reset button in the rotation row.
    o->addWidget(m_orientationMode, 0, 1, 1, 2);
    m_headingVehicleLabel
        = label(orientation, QStringLiteral("lbHeadingVehicle"), tr("From Vehicle:"));
    m_headingVehicle = new QComboBox(orientation);
    m_headingVehicle->setObjectName(QStringLiteral("cmbHeadingVehicle"));
    m_headingVehicle->setToolTip(tr("Select which vehicle's heading/course over ground is used for "
                                    "the chart orientation."));
    o->addWidget(m_headingVehicleLabel, 1, 0);
    o->addWidget(m_headingVehicle, 1, 1, 1, 2);
    m_orientationOffset = new QDoubleSpinBox(orientation);
    m_orientationOffset->setObjectName(QStringLiteral("spOrientationOffset"));
    // Values outside the range are clamped and the rest rounded to two decimals, so a stored
    // offset of 400 comes back from getSetup as 360 and one of 12.3456 as 12.35.
    m_orientationOffset->setRange(-360.0, 360.0);
    m_orientationOffset->setSingleStep(10.0);
    m_orientationOffset->setDecimals(2);
    m_orientationOffset->setSuffix(kDegree);
    m_orientationOffset->setToolTip(tr("Enter Extra Offset Angle added to the orientation"));
    m_resetOffset = new QToolButton(orientation);
    m_resetOffset->setObjectName(QStringLiteral("btnResetOffset"));
    m_resetOffset->setIcon(QIcon(QStringLiteral(":/Orvix/Resources/Refresh.png")));
    m_resetOffset->setToolTip(tr("Reset Orientation to Zero"));
    o->addWidget(label(orientation, QStringLiteral("lbOffsetBearing"), tr("Rotation:")), 2, 0);
    o->addWidget(m_orientationOffset, 2, 1);
    o->addWidget(m_resetOffset, 2, 2);
    m_toleranceLabel
        = label(orientation, QStringLiteral("lbOrientationTolerance"), tr("Tolerance:"));
    m_orientationTolerance = new QComboBox(orientation);
    m_orientationTolerance->setObjectName(QStringLiteral("cmbOrientationTolerance"));
    o->addWidget(m_toleranceLabel, 3, 0);
    o->addWidget(m_orientationTolerance, 3, 1, 1, 2);
    generalLayout->addWidget(orientation);

    m_tracking = new QGroupBox(tr("Vehicle Tracking"), general);
    m_tracking->setObjectName(QStringLiteral("gbTracking"));
    // The tick in the group title is the VehicleTracking setting itself; taking it away also
    // disables the controls inside the group.
    m_tracking->setCheckable(true);
    auto *t = new QGridLayout(m_tracking);
    m_trackedLocation = new QComboBox(m_tracking);
    m_trackedLocation->setObjectName(QStringLiteral("cmbTrackVehicleOffset"));
    m_trackedLocation->setToolTip(tr("Select offset location on vehicle to track as the center of "
                                     "the chart.\nTracked vehicle may not be hidden."));
    t->addWidget(
        label(m_tracking, QStringLiteral("lbTrackedVehicle"), tr("Tracked Offset Location:")), 0,
        0);
    t->addWidget(m_trackedLocation, 0, 1);
    m_trackingTolerance = new QComboBox(m_tracking);
    m_trackingTolerance->setObjectName(QStringLiteral("cmbTrackingTolerance"));
    t->addWidget(
        label(m_tracking, QStringLiteral("lbSensitivity"), tr("Re-Center Tolerance:")), 1, 0);
    t->addWidget(m_trackingTolerance, 1, 1);
    m_forwardLooking
        = checkBox(m_tracking, QStringLiteral("cbForwardLooking"), tr("Forward Looking"));
    t->addWidget(m_forwardLooking, 2, 0, 1, 2);
    generalLayout->addWidget(m_tracking);

    auto *options = new QGroupBox(tr("Options"), general);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto *op = new QGridLayout(options);
    auto *showLabel = label(options, QStringLiteral("lbShowVehicles"), tr("Show Vehicles:"));
    showLabel->setMinimumWidth(228);
    m_visibleVehicles = new Tvl::Widgets::QCheckComboBox(options);
    m_visibleVehicles->setObjectName(QStringLiteral("cmbVisibleVehicles"));
    m_visibleVehicles->setMaxVisibleItems(25);
    m_visibleVehicles->setToolTip(tr("Select which vehicle shapes should be drawn."));
    op->addWidget(showLabel, 0, 0);
    op->addWidget(m_visibleVehicles, 0, 1);
    m_cogArrow = checkBox(options, QStringLiteral("cbCMGArrow"), tr("Draw COG Arrow"));
    m_solMarker = checkBox(options, QStringLiteral("cbSOLMarker"), tr("Draw Marker To SOL"));
    m_digPoint
        = checkBox(options, QStringLiteral("cbDrawDredgeDigPoint"), tr("Draw Dredge Dig Point"));
    m_interVehicle = checkBox(options, QStringLiteral("cbInterVehicleMarkers"),
        anchors ? tr("Draw Anchors") : tr("Draw Inter-Vehicle Markers"));
    m_interVehicle->setToolTip(
        tr("Draws markers between the first defined vehicle (barge) and all other vehicles (type "
           "is non-surface vessel and with accepted position).\nThe offset locations after COG "
           "are used as winch offsets.\nThe order of the vehicles are used to assign them."));
    m_blade = checkBox(options, QStringLiteral("cbDrawDredgeBlade"), tr("Draw Dredge Blade"));
    m_dredgeOutline = checkBox(
        options, QStringLiteral("cbUseDredgeOutline"), tr("Use Dredge Model Silhouette"));
    op->addWidget(m_cogArrow, 1, 0);
    op->addWidget(m_solMarker, 1, 1);
    op->addWidget(m_digPoint, 2, 0);
    op->addWidget(m_interVehicle, 2, 1);
    op->addWidget(m_blade, 3, 0);
    op->addWidget(m_dredgeOutline, 3, 1);
    m_zoomButton = new QPushButton(tr("Zoom Toolbar..."), options);
    m_zoomButton->setObjectName(QStringLiteral("btnZoomToolBar"));
    op->addWidget(m_zoomButton, 4, 0);
    generalLayout->addWidget(options);
    generalLayout->addStretch();
    m_tabs->addTab(general, tr("General"));

    // Tracks/Coverage
    auto *drawing = new QWidget;
    drawing->setObjectName(QStringLiteral("tabVehicleDrawing"));
    auto *drawingLayout = new QVBoxLayout(drawing);
    auto *track = new QGroupBox(tr("Vehicle Track"), drawing);
    track->setObjectName(QStringLiteral("gbVehicleTrack"));
    // A local named tr would hide the tr() function that the captions below call, hence the
    // underscore.
    auto *tr_ = new QGridLayout(track);
    m_showTrack = checkBox(track, QStringLiteral("cbShowTrack"), tr("Show Track:"));
    m_showTrack->setToolTip(tr("Show/Hide track"));
    m_trackColor = colourBox(track, QStringLiteral("cmbTrackColor"), tr("Select color for track"));
    // The first entry carries the transparent colour as its marker, so choosing the vehicle fill
    // colour reaches TrackColor as transparent. Code that reads TrackColor has to know this
    // meaning.
    m_trackColor->insertColor(0, Qt::transparent, tr("<By Vehicle Fill Color>"), false);
    m_trackWidth = widthBox(track, QStringLiteral("spTrackPenWidth"));
    tr_->addWidget(m_showTrack, 0, 0);
    tr_->addWidget(m_trackColor, 0, 1);
    tr_->addWidget(m_trackWidth, 0, 2);
    m_badPosColor = colourBox(track, QStringLiteral("cmbBadPosColor"),
        tr("Select color track when position quality is bad."));
    tr_->addWidget(label(track, QStringLiteral("lbbadPosColor"), tr("Bad Pos Quality:")), 1, 0);
    tr_->addWidget(m_badPosColor, 1, 1);
    tr_->addWidget(new QLabel(track), 1, 2);
    m_trackHistory = new QSpinBox(track);
    m_trackHistory->setObjectName(QStringLiteral("spTrackHistory"));
    // The unit is seconds and the upper end is two hours, the longest span the tool tip describes.
    // A stored length of 0 is raised to 1.
    m_trackHistory->setRange(1, 7200);
    m_trackHistory->setSingleStep(10);
    m_trackHistory->setToolTip(
        tr("Select length of track. When history is set larger than 120 seconds then an update "
           "of 1 Hz (< 1 hour) or 0.5 Hz (< 2 hours) is shown to limit the number of points."));
    tr_->addWidget(label(track, QStringLiteral("label"), tr("History:")), 2, 0);
    tr_->addWidget(m_trackHistory, 2, 1);
    tr_->addWidget(label(track, QStringLiteral("label_2"), tr("seconds")), 2, 2);
    drawingLayout->addWidget(track);

    m_coverage = new QGroupBox(tr("Draw Multibeam Coverage"), drawing);
    m_coverage->setObjectName(QStringLiteral("gbMultibeamCoverage"));
    // As with tracking, the tick in the title is a setting of its own, ShowCoverage. The three
    // line choices below keep their own ticks when it is off, and getSetup still returns them.
    m_coverage->setCheckable(true);
    auto *c = new QGridLayout(m_coverage);
    m_swath = checkBox(m_coverage, QStringLiteral("cbDrawSwathLine"), tr("Show Swath Line:"));
    m_swathColor = colourBox(
        m_coverage, QStringLiteral("cmbSwathLineMarker"), tr("Select color for the swath line"));
    m_swathWidth = widthBox(m_coverage, QStringLiteral("spSwathLineWidth"));
    m_port = checkBox(m_coverage, QStringLiteral("cbPortMarker"), tr("Show Port Marker:"));
    m_portColor = colourBox(
        m_coverage, QStringLiteral("cmbPortMarker"), tr("Select color for the port side"));
    m_portWidth = widthBox(m_coverage, QStringLiteral("spPortLineWidth"));
    m_stbd = checkBox(m_coverage, QStringLiteral("cbStbdMarker"), tr("Show Stbd Marker:"));
    m_stbdColor = colourBox(
        m_coverage, QStringLiteral("cmbStbdMarker"), tr("Select color for the starboard side"));
    m_stbdWidth = widthBox(m_coverage, QStringLiteral("spStbdLineWidth"));
    int row = 0;
    // Lays out the swath, port and starboard lines in rows 0, 1 and 2 with the same columns: tick,
    // colour, pen width. The tuples hold plain pointers, so copying them in the loop costs nothing
    // and changes no ownership.
    for (auto line : { std::make_tuple(m_swath, m_swathColor, m_swathWidth),
             std::make_tuple(m_port, m_portColor, m_portWidth),
             std::make_tuple(m_stbd, m_stbdColor, m_stbdWidth) }) {
        c->addWidget(std::get<0>(line), row, 0);
        c->addWidget(std::get<1>(line), row, 1);
        c->addWidget(std::get<2>(line), row, 2);
        ++row;
    }
    drawingLayout->addWidget(m_coverage);
    drawingLayout->addStretch();
    auto *clearRow = new QHBoxLayout;
    m_clearTrack = new QPushButton(tr("Clear Track History"), drawing);
    m_clearTrack->setObjectName(QStringLiteral("btnClearTrack"));
    // Pressing the button clears nothing by itself. It stays down as a request, which clearTracks
    // reports when the set-up is handed over.
    m_clearTrack->setCheckable(true);
    // Puts the icon to the right of the text.
    m_clearTrack->setLayoutDirection(Qt::RightToLeft);
    QIcon clearIcon;
    // One icon with two pictures: Off is shown while the button is up and On while it is down, so
    // a pending request can be seen.
    clearIcon.addFile(
        QStringLiteral(":/Orvix/Resources/blanco.png"), QSize(), QIcon::Normal, QIcon::Off);
    clearIcon.addFile(QStringLiteral(":/Orvix/Resources/dialog-apply-red.png"), QSize(),
        QIcon::Normal, QIcon::On);
    m_clearTrack->setIcon(clearIcon);
    clearRow->addStretch();
    clearRow->addWidget(m_clearTrack);
    drawingLayout->addLayout(clearRow);
    m_tabs->addTab(drawing, tr("Tracks/Coverage"));

    // Layers
    auto *layersTab = new QWidget;
    layersTab->setObjectName(QStringLiteral("tab_2"));
    auto *layersLayout = new QVBoxLayout(layersTab);
    layersLayout->setContentsMargins(0, 0, 0, 0);
    m_layers = new Tvl::ViewLayers::LayerSettingsManagerWidget(layersTab);
    layersLayout->addWidget(m_layers);
    m_tabs->addTab(layersTab, tr("Layers"));
    m_tabs->setCurrentIndex(0);
}

void DiaSetupChartViewWidget::fillOrientationCombos()
{
    // The number beside each text is what the set-up stores. A text can change freely, but if a
    // number changes, stored set-ups with the old one fall back to the first entry in selectData.
    const std::pair<const char *, int> tolerances[]
        = { { "Super Tight (5%)", 5 }, { "Very Tight (10%)", 10 }, { "Tight (25%)", 25 },
              { "Medium (50%)", 50 }, { "Default (75%)", 75 }, { "Large (90%)", 90 } };
    for (const auto &entry : tolerances)
        m_trackingTolerance->addItem(tr(entry.first), entry.second);
    // The mode numbers are also tested in updateControls and getSetup: 0 needs no vehicle, 1 and 2
    // take their direction from one, and 3 follows the line. A new mode has to be considered in
    // both places.
    const std::pair<const char *, int> modes[] = { { "North Up", 0 }, { "Vehicle (Heading)", 1 },
        { "Vehicle (Course Over Ground)", 2 }, { "Active Line Section Bearing", 3 } };
    for (const auto &entry : modes)
        m_orientationMode->addItem(tr(entry.first), entry.second);
    // Connected after the modes are added, because the first addItem moves the index from -1 to 0
    // and would already call updateControls. Later, loadControls may trigger it by selecting a
    // mode other than the first.
    connect(m_orientationMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaSetupChartViewWidget::updateControls);
    for (const double degrees : { 1.0, 5.0, 10.0, 15.0, 20.0, 30.0 })
        m_orientationTolerance->addItem(QString::number(degrees) + kDegree, degrees);
}

// Lists every offset location of every vehicle and selects the stored pair. A location id of 0
// means none was chosen yet, and a sensible start is then looked up. For any other id a pair that
// is not in the list ends at the first entry through selectData.
void DiaSetupChartViewWidget::fillTrackedLocations(int vehicleId, int locationId)
{
    const auto &vehicles = m_configuration.vehicles;
    if (locationId == 0) {
        const Tvl::SurveyConfig::Vehicle *vehicle = m_configuration.getVehicle(vehicleId);
        // An unknown vehicle is replaced by the first one, and vehicleId has to follow, or the
        // pair searched for below would mix two vehicles.
        if (!vehicle && !vehicles.isEmpty()) {
            vehicle = &vehicles.first();
            vehicleId = vehicle->getId();
        }
        if (vehicle) {
            const auto &offsets = vehicle->getOffsets();
            // The offset at the vehicle's origin is preferred, then the first one. If vehicle 3
            // has offset 7 at (1, 2, 0) and offset 9 at (0, 0, 0), the pair becomes (3, 9). A
            // vehicle without offsets leaves the id at 0, which matches no listed pair unless an
            // offset has that id.
            if (const auto *origin
                = Tvl::SurveyConfig::findOffsetLocationAt(offsets, 0.0, 0.0, 0.0))
                locationId = origin->getId();
            else if (!offsets.isEmpty())
                locationId = offsets.first().getId();
        }
    }
    // The vehicle name is put in front only when there are several, as in "Barge - Bow" against
    // just "Bow".
    const bool several = vehicles.size() > 1;
    for (const auto &vehicle : vehicles) {
        for (const auto &offset : vehicle.getOffsets()) {
            const QString text = several
                ? vehicle.getName() + QStringLiteral(" - ") + offset.getName()
                : offset.getName();
            // The two ids travel as one QPoint, x for the vehicle and y for the location, because
            // an item has a single data value and findData can compare points. getSetup takes them
            // apart in the same order.
            m_trackedLocation->addItem(text, QPoint(vehicle.getId(), offset.getId()));
        }
    }
    selectData(m_trackedLocation, QPoint(vehicleId, locationId));
    // With one entry or none there is nothing to choose.
    m_trackedLocation->setEnabled(m_trackedLocation->count() > 1);
}

void DiaSetupChartViewWidget::fillOrientationVehicles(int vehicleId)
{
    const auto &vehicles = m_configuration.vehicles;
    // A vehicle id that the configuration does not know becomes the first vehicle. Without
    // vehicles the box stays empty, and getSetup then returns 0.
    if (!m_configuration.getVehicle(vehicleId) && !vehicles.isEmpty())
        vehicleId = vehicles.first().getId();
    for (const auto &vehicle : vehicles)
        m_headingVehicle->addItem(vehicle.getName(), vehicle.getId());
    selectData(m_headingVehicle, vehicleId);
    m_headingVehicle->setEnabled(m_headingVehicle->count() > 1);
}

void DiaSetupChartViewWidget::fillVisibleVehicles(const std::set<int> &hidden)
{
    m_visibleVehicles->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    m_visibleVehicles->setNoneSelectedText(tr("<Hide All>"));
    m_visibleVehicles->setAllSelectedText(tr("<Show All>"));
    for (const auto &vehicle : m_configuration.vehicles)
        m_visibleVehicles->addItemWithLabel(vehicle.getName(), vehicle.getName(), vehicle.getId());
    // The set-up stores the hidden vehicles and not the visible ones. Everything is ticked first
    // and the hidden ids are then unticked, so a vehicle that the stored set does not mention is
    // shown.
    m_visibleVehicles->checkAll();
    m_visibleVehicles->setUncheckedItemIdSet(hidden);
}

void DiaSetupChartViewWidget::loadControls(const sChartViewWidgetSetup &s)
{
    // Without a dredge tool these three boxes are hidden, but they are still loaded below and read
    // by getSetup, so their stored values survive an OK.
    const bool dredge = m_configuration.hasDredgeTool();
    for (QCheckBox *box : { m_digPoint, m_blade, m_dredgeOutline })
        box->setVisible(dredge);
    selectData(m_orientationMode, s.Orientation);
    m_orientationOffset->setValue(s.ChartViewOrientationOffset);
    selectData(m_orientationTolerance, s.OrientationTolerance);
    m_tracking->setChecked(s.VehicleTracking);
    selectData(m_trackingTolerance, s.VehicleTrackingTolerance);
    // VehicleTrackingMode 2 is forward looking; any other value leaves the box unticked. getSetup
    // writes 2 or 1.
    m_forwardLooking->setChecked(s.VehicleTrackingMode == 2);
    m_cogArrow->setChecked(s.ShowCMGArrow);
    m_solMarker->setChecked(s.ShowRangeMarkerToSOL);
    m_digPoint->setChecked(s.DredgeSettings_DrawDigPoint);
    m_interVehicle->setChecked(s.ShowMarkersBetweenVehicles);
    m_blade->setChecked(s.DredgeSettings_DrawBlade);
    m_dredgeOutline->setChecked(s.DredgeSettings_DrawOutline);
    m_showTrack->setChecked(s.ShowTrack);
    m_trackColor->setCurrentColor(s.TrackColor);
    m_trackWidth->setValue(s.TrackPenWidth);
    m_badPosColor->setCurrentColor(s.BadPosColor);
    m_trackHistory->setValue(s.TrackLength);
    const sCoverageSettings &c = s.coverage;
    m_coverage->setChecked(c.ShowCoverage);
    m_swath->setChecked(c.DrawSwathLine);
    m_swathColor->setCurrentColor(c.SwathLine);
    m_swathWidth->setValue(c.SwathLinePenWidth);
    m_port->setChecked(c.DrawPortLine);
    m_portColor->setCurrentColor(c.PortLine);
    m_portWidth->setValue(c.PortLinePenWidth);
    m_stbd->setChecked(c.DrawStbdLine);
    m_stbdColor->setCurrentColor(c.StbdLine);
    m_stbdWidth->setValue(c.StbdLinePenWidth);
}

// Brings visibility and enabled state in line with the orientation mode and the ticks. It changes
// no values, so it can be called at any time after buildForm, and hidden controls keep what they
// hold.
void DiaSetupChartViewWidget::updateControls()
{
    const int mode = m_orientationMode->currentData().toInt();
    // Mode 3 takes its direction from the line, so it hides the vehicle and tolerance rows as mode
    // 0 does, yet still offers Forward Looking below.
    const bool byVehicle = mode == 1 || mode == 2;
    for (QWidget *w :
        { static_cast<QWidget *>(m_toleranceLabel), static_cast<QWidget *>(m_orientationTolerance),
            static_cast<QWidget *>(m_headingVehicleLabel),
            static_cast<QWidget *>(m_headingVehicle) })
        w->setVisible(byVehicle);
    // Modes 0 and 3 get the course text too, which does not show because the label is hidden then.
    m_headingVehicleLabel->setText(
        mode == 1 ? tr("Heading From Vehicle:") : tr("Course From Vehicle:"));
    m_forwardLooking->setVisible(mode != 0);
    m_forwardLooking->setEnabled(mode != 0);
    m_portColor->setEnabled(m_port->isChecked());
    m_stbdColor->setEnabled(m_stbd->isChecked());
    m_swathColor->setEnabled(m_swath->isChecked());
    m_trackColor->setEnabled(m_showTrack->isChecked());
    m_trackHistory->setEnabled(m_showTrack->isChecked());
}

// Reads the whole form into a fresh set-up and changes nothing, so it can be called repeatedly.
// Since it starts from a default object and not from the one given to the constructor, a new field
// must be added both here and in loadControls, or its stored value is lost on OK.
sChartViewWidgetSetup DiaSetupChartViewWidget::getSetup() const
{
    sChartViewWidgetSetup s;
    // The zoom tool bar has no controls in this form; its values come from the block that
    // onZoomToolbar keeps.
    s.zoomToolBar = m_zoomBlock;
    s.VehicleTracking = m_tracking->isChecked();
    // Without any entry the data is invalid and toPoint gives (0, 0), so both ids become 0.
    const QPoint tracked = m_trackedLocation->currentData().toPoint();
    s.TrackVehicleID = tracked.x();
    s.TrackLocationID = tracked.y();
    s.OrientationVehicleID
        = m_headingVehicle->count() > 0 ? m_headingVehicle->currentData().toInt() : 0;
    s.hiddenVehicles = m_visibleVehicles->uncheckedItemIdSet();
    // The box counts as enabled only when its group is enabled too.
    const bool forward = m_orientationMode->currentData().toInt() != 0 && m_tracking->isChecked()
        && m_forwardLooking->isChecked();
    // With North Up, a Forward Looking box that is still ticked but hidden gives 1; with mode 3
    // and tracking on it gives 2.
    s.VehicleTrackingMode = forward ? 2 : 1;
    s.VehicleTrackingTolerance = m_trackingTolerance->currentData().toInt();
    s.Orientation = m_orientationMode->currentData().toInt();
    s.OrientationTolerance = m_orientationTolerance->currentData().toDouble();
    s.ChartViewOrientationOffset = m_orientationOffset->value();
    s.ShowCMGArrow = m_cogArrow->isChecked();
    s.ShowRangeMarkerToSOL = m_solMarker->isChecked();
    s.DredgeSettings_DrawDigPoint = m_digPoint->isChecked();
    s.ShowMarkersBetweenVehicles = m_interVehicle->isChecked();
    s.DredgeSettings_DrawBlade = m_blade->isChecked();
    s.DredgeSettings_DrawOutline = m_dredgeOutline->isChecked();
    s.ShowTrack = m_showTrack->isChecked();
    s.TrackColor = m_trackColor->currentColor();
    s.TrackPenWidth = m_trackWidth->value();
    s.BadPosColor = m_badPosColor->currentColor();
    s.TrackLength = m_trackHistory->value();
    sCoverageSettings &c = s.coverage;
    c.ShowCoverage = m_coverage->isChecked();
    c.DrawSwathLine = m_swath->isChecked();
    c.SwathLine = m_swathColor->currentColor();
    c.SwathLinePenWidth = m_swathWidth->value();
    c.DrawPortLine = m_port->isChecked();
    c.PortLine = m_portColor->currentColor();
    c.PortLinePenWidth = m_portWidth->value();
    c.DrawStbdLine = m_stbd->isChecked();
    c.StbdLine = m_stbdColor->currentColor();
    c.StbdLinePenWidth = m_stbdWidth->value();
    s.layers = m_layers->layers();
    return s;
}

// Kept apart from getSetup because it is a one-time request and not a lasting setting.
bool DiaSetupChartViewWidget::clearTracks() const
{
    return m_clearTrack->isChecked();
}

void DiaSetupChartViewWidget::onButtonClicked(QAbstractButton *button)
{
    // OK and Cancel arrive here as well and are left to accept and reject. Apply leaves the dialog
    // open.
    if (m_buttons->buttonRole(button) == QDialogButtonBox::ApplyRole)
        emit onApply(getSetup(), clearTracks());
}

void DiaSetupChartViewWidget::onResetOffset()
{
    m_orientationOffset->setValue(0.0);
}

// The dialog runs modally, and the block is overwritten only after OK, so a cancel leaves the
// caller's values as they were.
bool DiaSetupChartViewWidget::editZoomToolBar(ZoomToolBarSetup &block)
{
    DiaZoomToolbarSetup dialog(block, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    block = dialog.getZoomSetup();
    return true;
}

void DiaSetupChartViewWidget::onZoomToolbar()
{
    // Works on a copy, so m_zoomBlock changes only when editZoomToolBar reports success, even if
    // an override alters its argument first. The new block reaches the display with the next
    // getSetup and is dropped if this dialog is cancelled.
    ZoomToolBarSetup block = m_zoomBlock;
    if (editZoomToolBar(block))
        m_zoomBlock = block;
}

void DiaSetupChartViewWidget::refuse(const QString &text)
{
    QMessageBox::critical(this, QString(), text, QMessageBox::Ok);
}

void DiaSetupChartViewWidget::accept()
{
    const sChartViewWidgetSetup s = getSetup();
    // Tracking vehicle 2 while the hidden set is {2, 5} is refused; with tracking switched off the
    // same choice passes. Returning before QDialog::accept keeps the dialog open for a correction.
    if (s.VehicleTracking && s.hiddenVehicles.count(s.TrackVehicleID)) {
        refuse(tr("The tracked vehicle is hidden. This is not allowed, please select other "
                  "location to track on."));
        return;
    }
    saveState();
    QDialog::accept();
}

// Escape and the window's close button also end here, so the geometry and last page are remembered
// even when the settings are thrown away.
void DiaSetupChartViewWidget::reject()
{
    saveState();
    QDialog::reject();
}

void DiaSetupChartViewWidget::saveState()
{
    // The default constructor takes the organisation and application names set for the program.
    // The keys must match those in restoreState.
    QSettings settings;
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("LastTab"), m_tabs->currentIndex());
    settings.setValue(QStringLiteral("LastPage"), m_layers->currentRow());
}

void DiaSetupChartViewWidget::restoreState()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    // On the first run the value is missing and the byte array empty; restoreGeometry then does
    // nothing and the size from buildForm stays.
    restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
    // The tab widget ignores an index it does not have, so a stored number from a form with more
    // tabs leaves the first tab open.
    m_tabs->setCurrentIndex(settings.value(QStringLiteral("LastTab"), 0).toInt());
    m_layers->setCurrentRow(settings.value(QStringLiteral("LastPage"), 0).toInt());
}

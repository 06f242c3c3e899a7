/*
 * Edits a D3DSettings in a modal form without touching the caller's copy. The constructor builds
 * the widgets and setSettings fills them; from then on the widgets alone hold the values, and
 * settings() reads them back into a new object, which the caller fetches after OK. Restore
 * Defaults runs through the same setSettings with a default object. Window geometry and the last
 * tab are kept in QSettings, apart from the display settings, and are stored on OK and on Cancel.
 */
#include "display3d/DiaSetup3DWidget.h"

#include "acquisition/settings/GlobalSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemBase.h"
#include "view/colormaps/ColorMap.h"
#include "view/colorwidgets/ColorMapWidget.h"
#include "view3d/scene/ColorModeList.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

// Read by the constructor and written by storeDialogState; both must use the same group or the
// stored geometry is not found.
const char *const settingsGroup = "DiaSetup3DDisplay";

// A new QDoubleSpinBox accepts only 0 to 99.99 and clamps what lies outside. The range is
// therefore set before setSettings gives a value: without it a minimum of -30 would show as 0.
QDoubleSpinBox *rangeBox(double min, double max, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(min, max);
    return box;
}

// Lets the user fill the two boxes in either order: 10 as minimum and -30 as maximum give (-30,
// 10).
std::pair<double, double> ordered(const QDoubleSpinBox *a, const QDoubleSpinBox *b)
{
    return {std::min(a->value(), b->value()), std::max(a->value(), b->value())};
}

} // namespace

DiaSetup3DWidget::DiaSetup3DWidget(const D3DSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration,
    const Tvl::OrvixShared::GlobalSettings &globalSettings, QWidget *parent)
    : QDialog(parent)
    , m_configuration(configuration)
    , m_globalSettings(globalSettings)
    , m_confirm([this](const QString &text) {
        return QMessageBox::question(this, QString(), text, QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    })
{
    // The form comes first, because the connections and setSettings use its widgets. The colour
    // map collection has to be in place before setSettings, which picks a map by name.
    buildForm();
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaSetup3DWidget::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaSetup3DWidget::reject);
    connect(m_buttons, &QDialogButtonBox::clicked, this, &DiaSetup3DWidget::onButtonClicked);
    // clicked fires for the user but not for setChecked, so setSettings has to call
    // updateEnabledState itself.
    connect(m_track, &QCheckBox::clicked, this, &DiaSetup3DWidget::updateEnabledState);
    connect(m_showBeamRays, &QCheckBox::clicked, this, &DiaSetup3DWidget::updateEnabledState);
    m_colorMap->setColorMapCollection(globalSettings.ColorMaps);
    setSettings(settings);
    QSettings store;
    store.beginGroup(QLatin1String(settingsGroup));
    // Runs after buildForm, so a stored geometry replaces the default size set there. On first use
    // the value is an empty array, which restoreGeometry refuses, and the default size stays.
    restoreGeometry(store.value(QStringLiteral("Geometry")).toByteArray());
    m_tabs->setCurrentIndex(store.value(QStringLiteral("LastTab"), 0).toInt());
}

DiaSetup3DWidget::~DiaSetup3DWidget() = default;

// An empty function is ignored, so m_confirm can be called without a test. Replacing it lets a
// caller answer the question without a message box.
void DiaSetup3DWidget::setConfirmation(std::function<bool(const QString &)> confirm)
{
    if (confirm)
        m_confirm = std::move(confirm);
}

// Creates the widgets with their limits but leaves the lists empty; setSettings fills them, since
// their contents depend on the configuration and are renewed when the defaults are restored.
void DiaSetup3DWidget::buildForm()
{
    setObjectName(QStringLiteral("DiaSetup3DWidget"));
    setWindowTitle(tr("Setup 3D Display"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")));
    setSizeGripEnabled(true);
    resize(473, 514);
    auto *layout = new QGridLayout(this);

    auto *vehicles = new QGroupBox(tr("Vehicles"), this);
    vehicles->setObjectName(QStringLiteral("groupBox"));
    auto *vehicleGrid = new QGridLayout(vehicles);
    m_visibleVehicles = new Tvl::Widgets::QCheckComboBox(vehicles);
    m_visibleVehicles->setObjectName(QStringLiteral("cmbVisibleVehicles"));
    m_visibleVehicles->setMaxVisibleItems(25);
    m_visibleVehicles->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_track = new QCheckBox(tr("Track Item:"), vehicles);
    m_track->setObjectName(QStringLiteral("cbTrack"));
    m_trackItem = new QComboBox(vehicles);
    m_trackItem->setObjectName(QStringLiteral("cmbTrack"));
    m_trackItem->setMaxVisibleItems(25);
    vehicleGrid->addWidget(new QLabel(tr("Visible:"), vehicles), 1, 0);
    vehicleGrid->addWidget(m_visibleVehicles, 1, 1);
    vehicleGrid->addWidget(m_track, 2, 0);
    vehicleGrid->addWidget(m_trackItem, 2, 1);
    layout->addWidget(vehicles, 0, 0);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs, 1, 0);

    auto *general = new QWidget(m_tabs);
    general->setObjectName(QStringLiteral("tabOptions"));
    auto *generalGrid = new QGridLayout(general);
    m_verticalScale = new QDoubleSpinBox(general);
    m_verticalScale->setObjectName(QStringLiteral("spVerticalScale"));
    m_verticalScale->setDecimals(1);
    // A stored scale below 0.5 is raised to 0.5 when it is shown, and settings() then returns the
    // raised value.
    m_verticalScale->setMinimum(0.5);
    m_verticalScale->setValue(1.0);
    m_maxAge = new QSpinBox(general);
    m_maxAge->setObjectName(QStringLiteral("spMaxAge"));
    // setValue clamps to these limits: a stored age of 300 seconds opens as 240, and OK returns
    // 240.
    m_maxAge->setRange(1, 240);
    m_maxAge->setValue(60);
    auto *ageRow = new QHBoxLayout;
    ageRow->addWidget(m_maxAge);
    ageRow->addWidget(new QLabel(tr("[sec]"), general));
    m_showZScaleSlider = new QCheckBox(tr("Show Vertical Exaggeration Slider"), general);
    m_showZScaleSlider->setObjectName(QStringLiteral("cbShowZScaleSlider"));
    m_showPointSizeSlider = new QCheckBox(tr("Show Point Size Slider"), general);
    m_showPointSizeSlider->setObjectName(QStringLiteral("cbShowPointSizeSlider"));
    generalGrid->addWidget(new QLabel(tr("Vertical Scale:"), general), 0, 0);
    generalGrid->addWidget(m_verticalScale, 0, 1);
    generalGrid->addWidget(new QLabel(tr("History:"), general), 1, 0);
    generalGrid->addLayout(ageRow, 1, 1);
    generalGrid->addWidget(m_showZScaleSlider, 2, 0, 1, 2);
    generalGrid->addWidget(m_showPointSizeSlider, 3, 0, 1, 2);
    generalGrid->setRowStretch(4, 1);
    m_tabs->addTab(general, tr("General"));

    auto *cloud = new QWidget(m_tabs);
    cloud->setObjectName(QStringLiteral("tab"));
    auto *cloudGrid = new QGridLayout(cloud);
    m_visibleSystems = new Tvl::Widgets::QCheckComboBox(cloud);
    m_visibleSystems->setObjectName(QStringLiteral("cmbVisibleSystems"));
    m_visibleSystems->setMaxVisibleItems(25);
    m_pointSize = new QSpinBox(cloud);
    m_pointSize->setObjectName(QStringLiteral("spPointSize"));
    m_pointSize->setRange(1, 20);
    m_showRejected = new QCheckBox(tr("Show Rejected Points"), cloud);
    m_showRejected->setObjectName(QStringLiteral("cbShowRejectedPoints"));
    m_useShading = new QCheckBox(tr("Use Shading"), cloud);
    m_useShading->setObjectName(QStringLiteral("cbUseShading"));
    m_showBeamRays = new QCheckBox(tr("Show Beam Rays:"), cloud);
    m_showBeamRays->setObjectName(QStringLiteral("cbShowBeamRays"));
    m_every = new QLabel(tr("Every"), cloud);
    m_every->setObjectName(QStringLiteral("lbEvery"));
    m_everyBeam = new QSpinBox(cloud);
    m_everyBeam->setObjectName(QStringLiteral("spEveryBeam"));
    // The lower limit of 1 keeps a zero interval out of the settings that come from this dialog.
    m_everyBeam->setRange(1, 100);
    m_everyBeam->setValue(5);
    m_beams = new QLabel(tr("beams"), cloud);
    m_beams->setObjectName(QStringLiteral("lbBeam"));
    auto *beamRow = new QHBoxLayout;
    beamRow->addWidget(m_every);
    beamRow->addWidget(m_everyBeam);
    beamRow->addWidget(m_beams);
    m_maxPoints = new QComboBox(cloud);
    m_maxPoints->setObjectName(QStringLiteral("cmbMaxPoints"));
    m_maxPoints->setMaxVisibleItems(25);
    m_maxPoints->setToolTip(
        tr("Absolute Maximum number of points. Keep this at a reasonable number."));
    cloudGrid->addWidget(new QLabel(tr("E/S Systems:"), cloud), 0, 0);
    cloudGrid->addWidget(m_visibleSystems, 0, 1);
    cloudGrid->addWidget(new QLabel(tr("Point Size:"), cloud), 1, 0);
    cloudGrid->addWidget(m_pointSize, 1, 1);
    cloudGrid->addWidget(m_showRejected, 2, 0, 1, 2);
    cloudGrid->addWidget(m_useShading, 3, 0, 1, 2);
    cloudGrid->addWidget(m_showBeamRays, 4, 0);
    cloudGrid->addLayout(beamRow, 4, 1);
    cloudGrid->addWidget(new QLabel(tr("Max. Points In Buffer:"), cloud), 8, 0);
    cloudGrid->addWidget(m_maxPoints, 8, 1);
    cloudGrid->setRowStretch(9, 1);
    m_tabs->addTab(cloud, tr("Point Cloud"));

    auto *colors = new QWidget(m_tabs);
    colors->setObjectName(QStringLiteral("tabColorize"));
    auto *colorGrid = new QGridLayout(colors);
    m_colorMode = new QComboBox(colors);
    m_colorMode->setObjectName(QStringLiteral("cmbColorMode"));
    m_colorMode->setMaxVisibleItems(25);
    m_colorMap = new Tvl::View::ColorMapWidget(colors);
    m_colorMap->setObjectName(QStringLiteral("cgwBathy"));
    m_colorMap->setFocusPolicy(Qt::StrongFocus);
    auto *modeLabel = new QLabel(tr("Color Mode:"), colors);
    // Both labels get the same minimum width, which also sets the least width of the first column
    // for the range rows below.
    modeLabel->setMinimumWidth(196);
    auto *mapLabel = new QLabel(tr("Color Map:"), colors);
    mapLabel->setMinimumWidth(196);
    colorGrid->addWidget(modeLabel, 0, 0);
    colorGrid->addWidget(m_colorMode, 0, 1);
    colorGrid->addWidget(mapLabel, 2, 0);
    colorGrid->addWidget(m_colorMap, 2, 1);
    m_minBathy = rangeBox(-99999, 99999, colors);
    m_minBathy->setObjectName(QStringLiteral("spMinBathy"));
    m_maxBathy = rangeBox(-99999, 99999, colors);
    m_maxBathy->setObjectName(QStringLiteral("spMaxBathy"));
    // The upper limit for intensity is 999999, ten times that of the bathymetry and quality boxes.
    m_minIntensity = rangeBox(-99999, 999999, colors);
    m_minIntensity->setObjectName(QStringLiteral("spMinInt"));
    m_maxIntensity = rangeBox(-99999, 999999, colors);
    m_maxIntensity->setObjectName(QStringLiteral("spMaxInt"));
    m_minQuality = rangeBox(-99999, 99999, colors);
    m_minQuality->setObjectName(QStringLiteral("spMinQuality"));
    m_maxQuality = rangeBox(-99999, 99999, colors);
    m_maxQuality->setObjectName(QStringLiteral("spMaxQuality"));
    colorGrid->addWidget(new QLabel(tr("Mode:"), colors), 3, 0);
    colorGrid->addWidget(new QLabel(tr("Min:"), colors), 3, 1);
    colorGrid->addWidget(new QLabel(tr("Max:"), colors), 3, 2);
    colorGrid->addWidget(new QLabel(tr("Bathy:"), colors), 4, 0);
    colorGrid->addWidget(m_minBathy, 4, 1);
    colorGrid->addWidget(m_maxBathy, 4, 2);
    colorGrid->addWidget(new QLabel(tr("Intensity:"), colors), 5, 0);
    colorGrid->addWidget(m_minIntensity, 5, 1);
    colorGrid->addWidget(m_maxIntensity, 5, 2);
    colorGrid->addWidget(new QLabel(tr("Quality:"), colors), 6, 0);
    colorGrid->addWidget(m_minQuality, 6, 1);
    colorGrid->addWidget(m_maxQuality, 6, 2);
    colorGrid->setRowStretch(7, 1);
    m_tabs->addTab(colors, tr("Color Mapping"));

    // OK and Cancel arrive through accepted and rejected. Restore Defaults emits neither, so it is
    // caught through clicked in onButtonClicked.
    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons, 2, 0);
}

// Can run more than once on the same form, in the constructor and after Restore Defaults. The
// lists filled here are therefore cleared first, or their entries would appear twice.
void DiaSetup3DWidget::setSettings(const D3DSettings &settings)
{
    const auto systems = m_configuration.getSoundingSystems(true);

    m_visibleVehicles->clear();
    m_visibleVehicles->insertSelectAllItems(tr("<Select All>"), tr("<Select None>"));
    m_visibleVehicles->setNoneSelectedText(tr("<Hide All>"));
    m_visibleVehicles->setAllSelectedText(tr("<Show All>"));
    for (const auto &vehicle : m_configuration.vehicles)
        m_visibleVehicles->addItemWithLabel(vehicle.getName(), vehicle.getName(), vehicle.getId());
    // Everything is checked first and then the hidden ids are unchecked. A vehicle that the
    // settings do not name, such as one added to the configuration later, is therefore shown.
    m_visibleVehicles->checkAll();
    m_visibleVehicles->setUncheckedItemIdSet(settings.hiddenVehicles);

    m_visibleSystems->clear();
    for (const auto *system : systems) {
        // Only enabled systems are offered, here and in the tracking list below.
        if (system->isEnabled())
            m_visibleSystems->addItemWithLabel(system->getName(), system->getName(), system->getId());
    }
    m_visibleSystems->checkAll();
    m_visibleSystems->setUncheckedItemIdSet(settings.disabledSystems);

    m_trackItem->clear();
    // Vehicles carry their id as item data and systems the negated id, so one number tells both
    // apart: vehicle 7 is 7 and system 7 is -7. settings() returns this number unchanged as
    // trackingItemId.
    for (const auto &vehicle : m_configuration.vehicles)
        m_trackItem->addItem(vehicle.getName(), vehicle.getId());
    m_trackItem->insertSeparator(m_trackItem->count());
    for (const auto *system : systems) {
        if (system->isEnabled())
            m_trackItem->addItem(system->getName(), -system->getId());
    }
    // An id that is no longer in the list, for example of a removed vehicle, falls back to the
    // first entry.
    const int tracked = m_trackItem->findData(settings.trackingItemId);
    m_trackItem->setCurrentIndex(tracked < 0 ? 0 : tracked);

    m_maxPoints->clear();
    m_maxPoints->addItem(QStringLiteral("100.000"), 100000);
    m_maxPoints->addItem(QStringLiteral("200.000"), 200000);
    m_maxPoints->addItem(QStringLiteral("500.000"), 500000);
    m_maxPoints->addItem(tr("1 million"), 1000000);
    m_maxPoints->addItem(tr("2 million"), 2000000);
    m_maxPoints->addItem(tr("5 million"), 5000000);
    m_maxPoints->addItem(tr("10 million <not advised>"), 10000000);
    m_maxPoints->addItem(tr("20 million <not advised>"), 20000000);
    // Only the listed sizes can be shown. A stored 300000 is not found, so the first entry is
    // chosen and OK returns 100000.
    const int points = m_maxPoints->findData(settings.maxPointsInBuffer);
    m_maxPoints->setCurrentIndex(points < 0 ? 0 : points);

    m_track->setChecked(settings.trackingEnabled);
    m_verticalScale->setValue(settings.zScale);
    m_maxAge->setValue(settings.maxAge);
    m_showPointSizeSlider->setChecked(settings.showPointSizeSlider);
    m_showZScaleSlider->setChecked(settings.showZScaleSlider);
    m_pointSize->setValue(settings.pointSize);
    m_showRejected->setChecked(settings.showRejectedPoints);
    m_useShading->setChecked(settings.shading);
    m_showBeamRays->setChecked(settings.showBeamFan);
    m_everyBeam->setValue(settings.beamFanDrawInterval);

    // The mode is stored as item data, not as list position, and settings() reads it back the same
    // way.
    Tvl::VTKWidgets::fillColorModeComboBox(m_colorMode, false, false, settings.colorMode);
    m_colorMap->setColorMapByName(settings.colorMap, settings.underflowColor,
        settings.overflowColor, settings.colorMapInverted);

    m_minBathy->setValue(settings.bathyRange.first);
    m_maxBathy->setValue(settings.bathyRange.second);
    m_minIntensity->setValue(settings.intensityRange.first);
    m_maxIntensity->setValue(settings.intensityRange.second);
    m_minQuality->setValue(settings.qualityRange.first);
    m_maxQuality->setValue(settings.qualityRange.second);
    // The setChecked calls above do not emit clicked, so the dependent fields are brought in line
    // here.
    updateEnabledState();
}

// Builds a new object from the widgets and changes nothing in the form, so it can be called at any
// time after construction. The dialog object must still exist, as it does in D3DWidget::onSetup
// after exec returns.
D3DSettings DiaSetup3DWidget::settings() const
{
    D3DSettings result;
    result.hiddenVehicles = m_visibleVehicles->uncheckedItemIdSet();
    result.disabledSystems = m_visibleSystems->uncheckedItemIdSet();
    // With nothing selected the data is an invalid QVariant and toInt gives 0, which means that no
    // item is tracked.
    result.trackingItemId = m_trackItem->currentData().toInt();
    result.maxPointsInBuffer = m_maxPoints->currentData().toInt();
    result.trackingEnabled = m_track->isChecked();
    result.zScale = m_verticalScale->value();
    result.maxAge = m_maxAge->value();
    result.showPointSizeSlider = m_showPointSizeSlider->isChecked();
    result.showZScaleSlider = m_showZScaleSlider->isChecked();
    result.pointSize = m_pointSize->value();
    result.showRejectedPoints = m_showRejected->isChecked();
    result.shading = m_useShading->isChecked();
    result.showBeamFan = m_showBeamRays->isChecked();
    result.beamFanDrawInterval = m_everyBeam->value();
    result.beamFanColor = QColor(Qt::black);
    result.colorMode = m_colorMode->currentData().toInt();
    // Name, limit colours and inversion are read from one map object, so the four values belong
    // together.
    const Tvl::View::ColorMap map = m_colorMap->colorMap();
    result.colorMap = map.name();
    result.underflowColor = map.underflowColor();
    result.overflowColor = map.overflowColor();
    result.colorMapInverted = map.isInverted();
    // The ranges leave the dialog in ascending order, whichever box held the smaller number.
    result.bathyRange = ordered(m_minBathy, m_maxBathy);
    result.intensityRange = ordered(m_minIntensity, m_maxIntensity);
    result.qualityRange = ordered(m_minQuality, m_maxQuality);
    return result;
}

// The state is stored before QDialog::accept hides the window, while the geometry is still that of
// the open dialog.
void DiaSetup3DWidget::accept()
{
    storeDialogState();
    QDialog::accept();
}

// QDialog also comes here on Escape and when the window is closed, so size and tab are remembered
// in these cases too, while the edited values are dropped.
void DiaSetup3DWidget::reject()
{
    storeDialogState();
    QDialog::reject();
}

void DiaSetup3DWidget::storeDialogState()
{
    // The group set on this object ends with it when the function returns, so no endGroup is
    // needed, and its destructor takes care of writing the values.
    QSettings store;
    store.beginGroup(QLatin1String(settingsGroup));
    store.setValue(QStringLiteral("Geometry"), saveGeometry());
    store.setValue(QStringLiteral("LastTab"), m_tabs->currentIndex());
}

void DiaSetup3DWidget::onButtonClicked(QAbstractButton *button)
{
    // clicked is emitted for OK and Cancel too; of the three buttons only Restore Defaults has the
    // reset role.
    if (m_buttons->buttonRole(button) != QDialogButtonBox::ResetRole)
        return;
    // The defaults only fill the form. The caller sees them after OK, and Cancel still leaves the
    // earlier settings in force.
    if (m_confirm(tr("Restore Default Settings?")))
        setSettings(D3DSettings());
}

// The interval field and its two labels follow the beam ray box, and the item list follows the
// track box. Disabled fields keep their values, and settings() still returns them, so a choice
// survives being switched off.
void DiaSetup3DWidget::updateEnabledState()
{
    const bool rays = m_showBeamRays->isChecked();
    m_everyBeam->setEnabled(rays);
    m_every->setEnabled(rays);
    m_beams->setEnabled(rays);
    m_trackItem->setEnabled(m_track->isChecked());
}

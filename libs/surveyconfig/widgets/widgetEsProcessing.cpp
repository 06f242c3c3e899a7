/*
 * Builds and runs the settings page for echosounder processing: sound velocity handling, ping
 * skipping and the limits by which beams are rejected. setItem copies the item into m_settings,
 * fills the widgets from that copy and records in m_shown what they then display; storeItem reads
 * the widgets back into m_settings and assigns the whole copy to the item. The min/max limits run
 * through one table, m_gates, which is filled while the tabs are built and then looped over for
 * loading, storing and enabling. The page flag EditorFullEsProcessing decides both which groups
 * are visible and which fields are read back.
 */
#include "surveyconfig/widgets/widgetEsProcessing.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/widgets/ClassLists.h"
#include "widgets/combos/QCheckComboBox.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

// One key for the page as a whole, not per system: the destructor writes the tab index and the
// next page constructed opens on it.
constexpr char kTabKey[] = "SurveyConfigDialog/ESProcessingWidgetRejectTabIndex";
constexpr int kLaserLaunchAngle = 1;

// Decimals and range go in before the value, because a spin box rounds and clamps a value to the
// limits in force when it is set.
Widgets::QDoubleSpinBoxEx *spinBox(QWidget *parent, const char *name, double low, double high,
    double value)
{
    auto *box = new Widgets::QDoubleSpinBoxEx(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

QLabel *headerLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

widgetEsProcessing::widgetEsProcessing(
    SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    // Has to come first: the lines below use the widgets, the tab titles and the m_gates entries
    // that it creates.
    buildForm();
    // The bare titles are kept because updateRejectionTabHeaders appends a count to them; building
    // on the current tab text would give "Geometry (1) (2)".
    m_tabText[0] = m_tabWidget->tabText(0);
    m_tabText[1] = m_tabWidget->tabText(1);
    // This limits which characters can be typed, not their order, so text such as "5--,3" still
    // gets through to setExcludedBeams.
    m_edtExcludeBeams->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9,',',\\-, ' ']*")), m_edtExcludeBeams));
    m_monitor.addWidget(this);
    // clicked fires for user clicks but not for setChecked, so setItem can tick boxes without
    // running updateControls for each one.
    for (QCheckBox *box : { m_cbRejectPos, m_cbExcludeBeams, m_cbExcludeClasses, m_cbPingSkip })
        connect(box, &QCheckBox::clicked, this, &widgetEsProcessing::updateControls);
    for (const Gate &gate : m_gates)
        connect(gate.check, &QCheckBox::clicked, this, &widgetEsProcessing::updateControls);
    // The widgets are hidden, not left out, so setItem and the destructor can use them whatever
    // the flags are. storeItem tests the same flag and leaves the hidden groups unread.
    if ((pageFlags & EditorFullEsProcessing) == 0) {
        m_lbRayTracing->hide();
        m_cmbRayTracing->hide();
        m_gbReduction->hide();
        m_gbBeamRejection->hide();
    }
    m_tabWidget->setCurrentIndex(QSettings().value(QLatin1String(kTabKey), 0).toInt());
}

widgetEsProcessing::~widgetEsProcessing()
{
    QSettings().setValue(QLatin1String(kTabKey), m_tabWidget->currentIndex());
}

void widgetEsProcessing::buildForm()
{
    setObjectName(QStringLiteral("widgetEsProcessing"));
    auto *layout = new QVBoxLayout(this);

    auto *svGroup = new QGroupBox(tr("Sound Velocity Handling"), this);
    svGroup->setObjectName(QStringLiteral("gbSVHandling"));
    auto *svForm = new QFormLayout(svGroup);
    const auto combo = [](QWidget *parent, const char *name) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    m_lbRayTracing = headerLabel(svGroup, "lbRayTracing", tr("Ray Tracing:"));
    m_cmbRayTracing = combo(svGroup, "cmbRayTracing");
    m_cmbBACorrection = combo(svGroup, "cmbBACorrection");
    m_cmbLAC = combo(svGroup, "cmbLAC");
    svForm->addRow(m_lbRayTracing, m_cmbRayTracing);
    svForm->addRow(headerLabel(svGroup, "lbBACorrection", tr("Correct Beam Angles:")),
        m_cmbBACorrection);
    svForm->addRow(headerLabel(svGroup, "lbLAC", tr("LA Calculator:")), m_cmbLAC);
    layout->addWidget(svGroup);

    m_gbReduction = new QGroupBox(tr("Calculation Reduction"), this);
    m_gbReduction->setObjectName(QStringLiteral("gbReduction"));
    auto *reduction = new QHBoxLayout(m_gbReduction);
    m_cbPingSkip = new QCheckBox(tr("Skip Pings:"), m_gbReduction);
    m_cbPingSkip->setObjectName(QStringLiteral("cbPingSkip"));
    m_cbPingSkip->setToolTip(tr("Skip calculation of results for a percentage of pings"));
    m_cmbPingSkip = combo(m_gbReduction, "cmbPingSkip");
    m_cmbPingSkip->setToolTip(tr("Select what percentage of pings to skip for result "
                                 "calculation, note raw data is stil logged"));
    reduction->addWidget(m_cbPingSkip);
    reduction->addWidget(m_cmbPingSkip, 1);
    layout->addWidget(m_gbReduction);

    m_gbBeamRejection = new QGroupBox(tr("Beam Rejection"), this);
    m_gbBeamRejection->setObjectName(QStringLiteral("gbBeamRejection"));
    auto *rejection = new QVBoxLayout(m_gbBeamRejection);
    m_tabWidget = new QTabWidget(m_gbBeamRejection);
    m_tabWidget->setObjectName(QStringLiteral("tabWidgetRejection"));
    // The geometry tab must be built before the meta data tab: its code addresses its gates as
    // m_gates[0] to m_gates[4]. The tab order also has to match the indexes of m_tabText.
    m_tabWidget->addTab(buildGeometryTab(), QIcon(QStringLiteral(":/images/BeamGeometry.png")),
        tr("Geometry"));
    m_tabWidget->addTab(buildMetaDataTab(), QIcon(QStringLiteral(":/images/BeamProperties.png")),
        tr("Meta Data"));
    m_tabWidget->setCurrentIndex(0);
    rejection->addWidget(m_tabWidget);
    m_cbRejectOriginal
        = new QCheckBox(tr("Reject when flagged as invalid by echosounder"), m_gbBeamRejection);
    m_cbRejectOriginal->setObjectName(QStringLiteral("cbRejectOriginal"));
    m_cbRejectOriginal->setToolTip(tr(
        "Reject beam when the Echosounder reports in the raw message that the beam is flagged"));
    m_cbRejectOriginal->setChecked(true);
    m_cbRejectPos = new QCheckBox(tr("Reject when position status is invalid"), m_gbBeamRejection);
    m_cbRejectPos->setObjectName(QStringLiteral("cbRejectPos"));
    m_cbRejectPos->setToolTip(tr("Reject all beams when positon is considered Invalid"));
    rejection->addWidget(m_cbRejectOriginal);
    rejection->addWidget(m_cbRejectPos);
    layout->addWidget(m_gbBeamRejection);
    layout->addStretch();
}

// Adds one row of check box, lower and upper limit, and registers it in m_gates. The pointer to
// member lets setItem and storeGates reach the right BlockingGate in a loop, so a new limit needs
// just one more call here. The scale is the number of stored units in one displayed unit.
void widgetEsProcessing::addGate(QWidget *tab, int row, const char *check, const char *low,
    const char *high, const QString &text, BlockingGate EsProcessingSettings::*field, double scale)
{
    // The cast is unchecked, so the caller must have given the tab its QGridLayout before the
    // first call.
    auto *grid = static_cast<QGridLayout *>(tab->layout());
    auto *box = new QCheckBox(text, tab);
    box->setObjectName(QLatin1String(check));
    auto *lower = spinBox(tab, low, -99999.0, 99999.0, 0.0);
    auto *upper = spinBox(tab, high, -99999.0, 99999.0, 0.0);
    grid->addWidget(box, row, 0);
    grid->addWidget(lower, row, 1);
    grid->addWidget(upper, row, 2);
    m_gates.push_back({ field, box, lower, upper, scale });
}

QWidget *widgetEsProcessing::buildGeometryTab()
{
    // Created without a parent; addTab in buildForm takes ownership.
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabGeometry"));
    auto *grid = new QGridLayout(tab);
    grid->addWidget(headerLabel(tab, "label_5", tr("Property:")), 0, 0);
    grid->addWidget(headerLabel(tab, "label_3", tr("Min. Valid:")), 0, 1);
    grid->addWidget(headerLabel(tab, "label_4", tr("Max. Valid:")), 0, 2);
    addGate(tab, 1, "cbDepth", "spDepthMin", "spDepthMax", tr("Depth:"),
        &EsProcessingSettings::depthGate);
    addGate(tab, 2, "cbAbsHeight", "spAbsHeightMin", "spAbsHeightMax", tr("Abs. Height:"),
        &EsProcessingSettings::absHeightGate);
    addGate(tab, 3, "cbRange", "spRangeMin", "spRangeMax", tr("Slant Range:"),
        &EsProcessingSettings::rangeGate);
    addGate(tab, 4, "cbHorRange", "spHorRangeMin", "spHorRangeMax", tr("Across Track:"),
        &EsProcessingSettings::horRangeGate);
    addGate(tab, 5, "cbSector", "spSectorMin", "spSectorMax", tr("Sector:"),
        &EsProcessingSettings::sectorGate);
    // Starting values, displayed until setItem replaces them. The rows follow the order of the
    // addGate calls above, so inserting a gate means inserting a row at the same place.
    const double form[][2] = { { 0.5, 100.0 }, { -100.0, 100.0 }, { 0.5, 500.0 },
        { -100.0, 100.0 }, { -70.0, 70.0 } };
    for (int i = 0; i < 5; ++i) {
        m_gates[std::size_t(i)].low->setValue(form[i][0]);
        m_gates[std::size_t(i)].high->setValue(form[i][1]);
    }
    // Taken after the last addGate of this tab, since adding to m_gates may move its elements and
    // leave a reference dangling.
    const Gate &across = m_gates[3];
    across.check->setToolTip(tr("Across Track (horizontal) blocking"));
    for (QWidget *box : { static_cast<QWidget *>(across.low), static_cast<QWidget *>(across.high) })
        box->setToolTip(tr("Enter negative values for port, positive for starboard"));
    for (Widgets::QDoubleSpinBoxEx *box : { m_gates[4].low, m_gates[4].high })
        box->setSuffix(QStringLiteral("\u00B0"));

    m_cbExcludeBeams = new QCheckBox(tr("Exclude Beams:"), tab);
    m_cbExcludeBeams->setObjectName(QStringLiteral("cbExcludeBeams"));
    m_edtExcludeBeams = new QLineEdit(tab);
    m_edtExcludeBeams->setObjectName(QStringLiteral("edtExcludeBeams"));
    m_edtExcludeBeams->setToolTip(tr("Enter Beam Number you wish to reject e.g. 1,2,5-20 etc."));
    grid->addWidget(m_cbExcludeBeams, 6, 0);
    grid->addWidget(m_edtExcludeBeams, 6, 1, 1, 2);
    grid->setRowStretch(7, 1);
    return tab;
}

QWidget *widgetEsProcessing::buildMetaDataTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("tabMetaData"));
    auto *grid = new QGridLayout(tab);
    grid->addWidget(headerLabel(tab, "label_8", tr("Property:")), 0, 0);
    grid->addWidget(headerLabel(tab, "label_7", tr("Min. Valid:")), 0, 1);
    grid->addWidget(headerLabel(tab, "label_6", tr("Max. Valid:")), 0, 2);
    // The geometry gates are already in the list, so the gates of this tab are addressed relative
    // to its present size: first is intensity, first + 1 quality, first + 2 frequency.
    const std::size_t first = m_gates.size();
    addGate(tab, 1, "cbIntensity", "spIntensityMin", "spIntensityMax", tr("Intensity:"),
        &EsProcessingSettings::intensityGate);
    addGate(tab, 2, "cbQuality", "spQualityMin", "spQualityMax", tr("Quality:"),
        &EsProcessingSettings::qualityGate);
    // Displayed in KHz but stored a thousand times larger: a stored 290000 appears as 290, and an
    // entered 310 is stored as 310000.
    addGate(tab, 3, "cbFrequency", "spFrequencyMin", "spFrequencyMax", tr("Frequency:"),
        &EsProcessingSettings::txFrequencyGate, 1000.0);
    const Gate &intensity = m_gates[first];
    intensity.low->setRange(-10000000000.0, 10000000000.0);
    intensity.high->setRange(-1000000000.0, 1000000000.0);
    intensity.high->setValue(9999.0);
    m_gates[first + 1].high->setValue(9999.0);
    // The range is replaced before the start values are set below.
    for (Widgets::QDoubleSpinBoxEx *box : { m_gates[first + 2].low, m_gates[first + 2].high }) {
        box->setSuffix(QStringLiteral(" KHz"));
        box->setDecimals(0);
        box->setRange(0.0, 3000.0);
        box->setSingleStep(10.0);
    }
    m_gates[first + 2].low->setValue(290.0);
    m_gates[first + 2].high->setValue(310.0);

    m_cbExcludeClasses = new QCheckBox(tr("Exclude Classes:"), tab);
    m_cbExcludeClasses->setObjectName(QStringLiteral("cbExcludeClasses"));
    m_cmbExcludeClasses = new Widgets::QCheckComboBox(tab);
    m_cmbExcludeClasses->setObjectName(QStringLiteral("cmbExcludeClasses"));
    m_cmbExcludeClasses->setEditable(false);
    grid->addWidget(m_cbExcludeClasses, 4, 0);
    grid->addWidget(m_cmbExcludeClasses, 4, 1, 1, 2);
    grid->setRowStretch(5, 1);
    return tab;
}

QString widgetEsProcessing::pageTitle()
{
    const QString title = tr("Echosounder Settings");
    // The system is looked up by the id in m_settings, so the name follows the item last passed to
    // setItem. An id without a system gives the plain title.
    const SystemBase *system = m_configuration->getSystem(m_settings.getId());
    return system ? title + QStringLiteral(" - ") + system->getName() : title;
}

// Selects by the stored value, not by position, and falls back to the first entry when no entry
// carries the value. The fallback changes just the display, not m_settings.
void widgetEsProcessing::selectData(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Loads an item into the page. An item of another type is ignored and leaves the page as it was.
void widgetEsProcessing::setItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<EsProcessingSettings *>(item);
    if (!settings)
        return;
    // Stays suspended while code fills the widgets. A return added between here and the end would
    // leave the monitor suspended.
    m_monitor.setSuspended(true);
    m_settings = *settings;
    const SystemBase *system = m_configuration->getSystem(m_settings.getId());
    // Kept for storeComboFields, which treats laser systems differently; 0 stands for no system
    // found.
    m_systemKind = system ? system->getKind() : 0;
    const auto *multibeam = dynamic_cast<const SystemMultibeam *>(system);
    // The class list depends on the manufacturer, so it is filled before the excluded classes are
    // ticked further down. Systems other than multibeam pass 0.
    fillDetectionClassCheckCombo(m_cmbExcludeClasses, multibeam ? multibeam->getManufacturer() : 0);

    // The entries are rebuilt on each load; without the clear, a second setItem would list them
    // twice. The blocker covers just the clearing, and the addItem calls below run with the
    // monitor suspended.
    for (QComboBox *box : { m_cmbRayTracing, m_cmbBACorrection, m_cmbLAC, m_cmbPingSkip }) {
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_cmbRayTracing->addItem(tr("Not Used"), 0);
    m_cmbRayTracing->addItem(tr("Use Profile"), 1);
    m_cmbBACorrection->addItem(tr("Not Used"), 0);
    m_cmbBACorrection->addItem(tr("SV From Profile"), 1);
    // The number in the text is the list position, not the stored value: "2 - FASTEST" stores 4,
    // so a loaded 4 selects index 1. Code must go through the item data.
    m_cmbLAC->addItem(tr("1 - AUTO SELECT"), 1);
    m_cmbLAC->addItem(tr("2 - FASTEST"), 4);
    m_cmbLAC->addItem(tr("3 - OMG SLOWER"), 2);
    m_cmbLAC->addItem(tr("4 - FULL SLOWER"), 3);
    m_cmbLAC->addItem(tr("5 - LASER"), 5);
    m_cmbPingSkip->addItem(tr("Skip 50% of all pings"), 50);
    m_cmbPingSkip->addItem(tr("Skip 90% of all pings"), 90);
    m_cmbPingSkip->addItem(tr("Skip 99% of all pings"), 99);
    selectData(m_cmbRayTracing, m_settings.SvpUsage);
    selectData(m_cmbBACorrection, m_settings.BeamAngleCorrection);
    selectData(m_cmbLAC, m_settings.LaunchAngleCalculator);
    // Zero means no skipping. The combo has no entry for it, so it rests on 50% while the box is
    // unticked.
    m_cbPingSkip->setChecked(m_settings.PingSkipPercentage != 0);
    selectData(m_cmbPingSkip, m_settings.PingSkipPercentage);

    for (const Gate &gate : m_gates) {
        // A reference into m_settings, found through the member pointer that addGate registered;
        // the limits are divided by the scale for display.
        const BlockingGate &values = m_settings.*gate.field;
        gate.check->setChecked(values.enabled);
        gate.low->setValue(values.min / gate.scale);
        gate.high->setValue(values.max / gate.scale);
    }
    m_cbExcludeBeams->setChecked(m_settings.UseExcludedBeams);
    m_edtExcludeBeams->setText(m_settings.excludedBeamsText());
    m_cbExcludeClasses->setChecked(m_settings.UseExcludedClasses);
    m_cmbExcludeClasses->setCheckedItemIdSet(
        std::set<int>(m_settings.ExcludedClasses.begin(), m_settings.ExcludedClasses.end()));
    m_cbRejectPos->setChecked(m_settings.BlockPosInvalid);
    m_cbRejectOriginal->setChecked(m_settings.BlockRawInvalid);

    // Records what the widgets display, which can differ from what was loaded. A ping skip of 75
    // has no entry and appears as 50%; storeItem finds the index unchanged and keeps 75. This must
    // come after all the selections above.
    m_shown.rayTracing = m_cmbRayTracing->currentIndex();
    m_shown.beamAngle = m_cmbBACorrection->currentIndex();
    m_shown.launchAngle = m_cmbLAC->currentIndex();
    m_shown.pingSkip = m_cbPingSkip->isChecked();
    m_shown.pingSkipIndex = m_cmbPingSkip->currentIndex();
    m_shown.excludeBeams = m_cbExcludeBeams->isChecked();
    m_shown.beamText = m_edtExcludeBeams->text();
    // Read back from the combo, not copied from the settings, so that storeItem compares like with
    // like.
    m_shown.classes = m_cmbExcludeClasses->checkedItemIdSet();
    updateControls();
    m_monitor.setSuspended(false);
}

void widgetEsProcessing::storeComboFields()
{
    // For a laser system the three fields get fixed values whatever the combos display, and the
    // early return also keeps the page flag below from setting SvpUsage to 1.
    if (m_systemKind == SystemKindLaser) {
        m_settings.SvpUsage = 0;
        m_settings.BeamAngleCorrection = 0;
        m_settings.LaunchAngleCalculator = kLaserLaunchAngle;
        return;
    }
    // A value no entry offers (sound velocity or beam angles from an observation) shows as
    // the first entry; it is kept until the user picks another.
    if ((pageFlags() & EditorFullEsProcessing) == 0)
        m_settings.SvpUsage = 1;
    else if (m_cmbRayTracing->currentIndex() != m_shown.rayTracing)
        m_settings.SvpUsage = m_cmbRayTracing->currentData().toInt();
    if (m_cmbBACorrection->currentIndex() != m_shown.beamAngle)
        m_settings.BeamAngleCorrection = m_cmbBACorrection->currentData().toInt();
    if (m_cmbLAC->currentIndex() != m_shown.launchAngle)
        m_settings.LaunchAngleCalculator = m_cmbLAC->currentData().toInt();
}

// Copies the limit rows into m_settings. Limits are stored for unticked gates too, so they are
// still there when the gate is switched on again.
void widgetEsProcessing::storeGates()
{
    for (const Gate &gate : m_gates) {
        BlockingGate &values = m_settings.*gate.field;
        values.enabled = gate.check->isChecked();
        const double low = gate.low->value();
        const double high = gate.high->value();
        // Untouched limits go back exactly as loaded, also a pair loaded in reverse.
        if (low == values.min / gate.scale && high == values.max / gate.scale)
            continue;
        // Limits entered the wrong way round are swapped: 310 and 290 in the frequency row become
        // min 290000 and max 310000.
        values.min = std::min(low, high) * gate.scale;
        values.max = std::max(low, high) * gate.scale;
    }
}

// Writes the page to the item. The final assignment replaces the whole item, including its id and
// the fields that have no widget here, so the item passed in should be the one that setItem
// loaded.
void widgetEsProcessing::storeItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<EsProcessingSettings *>(item);
    if (!settings)
        return;
    storeComboFields();
    if ((pageFlags() & EditorFullEsProcessing) != 0) {
        // The percentage is written when the tick or the entry differs from the display recorded
        // by setItem; an unticked box then stores 0, whatever the combo has selected.
        if (m_cbPingSkip->isChecked() != m_shown.pingSkip
            || m_cmbPingSkip->currentIndex() != m_shown.pingSkipIndex)
            m_settings.PingSkipPercentage
                = m_cbPingSkip->isChecked() ? m_cmbPingSkip->currentData().toInt() : 0;
        storeGates();
        if (m_cbExcludeBeams->isChecked() != m_shown.excludeBeams
            || m_edtExcludeBeams->text() != m_shown.beamText) {
            // The settings class interprets the text and may end up with a different tick or
            // wording, so both are read back into the widgets. The monitor is suspended because
            // this change does not come from the user.
            m_settings.setExcludedBeams(m_cbExcludeBeams->isChecked(), m_edtExcludeBeams->text());
            m_monitor.setSuspended(true);
            m_cbExcludeBeams->setChecked(m_settings.UseExcludedBeams);
            m_edtExcludeBeams->setText(m_settings.excludedBeamsText());
            m_monitor.setSuspended(false);
            // Updated to the text read back, so a further store without edits does not parse it
            // again.
            m_shown.excludeBeams = m_cbExcludeBeams->isChecked();
            m_shown.beamText = m_edtExcludeBeams->text();
        }
        m_settings.UseExcludedClasses = m_cbExcludeClasses->isChecked();
        const std::set<int> classes = m_cmbExcludeClasses->checkedItemIdSet();
        // The set is replaced as a whole, and just when the ticked classes differ from those
        // displayed at load; the tick box itself is stored each time.
        if (classes != m_shown.classes)
            m_settings.ExcludedClasses = std::set<int32_t>(classes.begin(), classes.end());
        m_settings.BlockRawInvalid = m_cbRejectOriginal->isChecked();
        m_settings.BlockPosInvalid = m_cbRejectPos->isChecked();
        // Needed because the read-back may have changed the Exclude Beams tick, on which the
        // enabled state and the tab count depend.
        updateControls();
    }
    *settings = m_settings;
}

// Derives the enabled states and tab counts from the ticks alone. It changes no values, so it can
// be repeated freely once the form is built.
void widgetEsProcessing::updateControls()
{
    for (const Gate &gate : m_gates) {
        gate.low->setEnabled(gate.check->isChecked());
        gate.high->setEnabled(gate.check->isChecked());
    }
    m_edtExcludeBeams->setEnabled(m_cbExcludeBeams->isChecked());
    m_cmbExcludeClasses->setEnabled(m_cbExcludeClasses->isChecked());
    m_cmbPingSkip->setEnabled(m_cbPingSkip->isChecked());
    updateRejectionTabHeaders();
}

// Displays in each tab title how many of its check boxes are ticked: Depth, Sector and Exclude
// Beams together give "Geometry (3)", none gives "Geometry". The search covers all check boxes
// inside the tab page, so a new one is counted without further code, while the two reject boxes
// below the tabs are not.
void widgetEsProcessing::updateRejectionTabHeaders()
{
    for (int i = 0; i < 2; ++i) {
        const QList<QCheckBox *> boxes = m_tabWidget->widget(i)->findChildren<QCheckBox *>();
        const auto count = std::count_if(
            boxes.begin(), boxes.end(), [](const QCheckBox *box) { return box->isChecked(); });
        m_tabWidget->setTabText(
            i, count > 0 ? QStringLiteral("%1 (%2)").arg(m_tabText[i]).arg(count) : m_tabText[i]);
    }
}

// The changed widget does not matter, because updateControls recomputes everything.
void widgetEsProcessing::onWidgetChanged(QWidget *)
{
    updateControls();
}

} // namespace Tvl::SurveyConfigWidgets

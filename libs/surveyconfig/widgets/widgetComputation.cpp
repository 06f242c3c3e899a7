/*
 * Edits how a vehicle's position, attitude and height are computed and when its position is
 * rejected. setItem takes copies of the settings and of the vehicle, then fills the lists from the
 * systems that vehicle can use. Choosing another position source rebuilds the attitude lists,
 * since a linked vehicle is offered other sources. updateControls derives what is visible and
 * enabled from the current choices, and storeItem partly relies on that result. Until something is
 * edited storeItem returns the copy as it is; afterwards it reads the controls but keeps most
 * stored ids that no list could show.
 */
#include "surveyconfig/widgets/widgetComputation.h"

#include "data/ObservationTypes.h"
#include "grid/widgets/ImageIcons.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemUsbl.h"
#include "surveyconfig/widgets/DiaMounting.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

namespace {

QIcon pageIcon(const char *file)
{
    return Grid::layerKindIconByName(QString::fromLatin1(file));
}

// Two or more entries get their position appended, so equal names stay apart.
void numberEntries(QComboBox *combo, int first = 0)
{
    // Two entries named "GPS" become "GPS (1)" and "GPS (2)"; a single one keeps its plain name.
    // Entries before first are neither counted nor renamed.
    const int count = combo->count() - first;
    if (count < 2)
        return;
    for (int i = 0; i < count; ++i)
        combo->setItemText(first + i, QStringLiteral("%1 (%2)").arg(combo->itemText(first + i)).arg(i + 1));
}

void addSeparatorIfFilled(QComboBox *combo)
{
    // An empty list gets no separator, so the computed entries that follow do not start below a
    // stray line.
    if (combo->count() > 0)
        combo->insertSeparator(combo->count());
}

int32_t currentInt(const QComboBox *combo, bool *found = nullptr)
{
    // A result of 0 is ambiguous, because 0 is also the id of the manual draft entry; callers that
    // must tell it from "nothing selected" pass found.
    const bool ok = combo->currentIndex() >= 0;
    if (found)
        *found = ok;
    return ok ? combo->currentData().toInt() : 0;
}

QPoint positionKey(int32_t systemId, int32_t type)
{
    // The id goes into x and the type into y. The id alone would not do, as one range system is
    // listed under two types; a QPoint holds both in one item value that findData can compare.
    return QPoint(systemId, type);
}

Widgets::QDoubleSpinBoxEx *makeSpin(QWidget *parent, const char *name, int decimals, double minimum,
    double maximum, double step)
{
    auto *spin = new Widgets::QDoubleSpinBoxEx(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setDecimals(decimals);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    return spin;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QString &tip)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setToolTip(tip);
    return combo;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &text)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

} // namespace

widgetComputation::widgetComputation(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    // The connections below need the combo and the button that buildForm creates.
    buildForm();
    m_monitor.addWidget(this);
    connect(m_cmbPositioning, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetComputation::onPositionChanged);
    connect(m_btnMounting, &QToolButton::clicked, this, &widgetComputation::onVehicleMounting);
}

widgetComputation::~widgetComputation() = default;

void widgetComputation::buildForm()
{
    setObjectName(QStringLiteral("widgetComputation"));
    resize(564, 1109);
    // The page reports a tiny minimum, so the groups scroll instead of being squeezed.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    // The content follows the width of the scroll area; without this it would keep its own size
    // when the page is resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(content);

    m_gbCompH = new QGroupBox(tr("Computation - Horizontal"), content);
    m_gbCompH->setObjectName(QStringLiteral("gbCompH"));
    auto *gridH = new QGridLayout(m_gbCompH);
    const QString posTip = tr("Select system for horizontal positioning of vehicle.");
    m_cmbPositioning = makeCombo(m_gbCompH, "cmbPositioning", posTip);
    m_cmbPositioning->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_lbLinkfrom = makeLabel(m_gbCompH, "lbLinkfrom", tr("Link Offset Location:"));
    m_cmbLinkOffset = makeCombo(m_gbCompH, "cmbLinkOffset", posTip);
    m_lbLinkto = makeLabel(m_gbCompH, "lbLinkto", tr("Link Parent Offset Location:"));
    m_cmbLinkParentOffset = makeCombo(m_gbCompH, "cmbLinkParentOffset", posTip);
    m_cmbHeading = makeCombo(m_gbCompH, "cmbHeading", tr("Select motion system used for heading of the Vehicle."));
    m_cmbPRH = makeCombo(m_gbCompH, "cmbPRH", tr("Select motion system for the attitude of the vehicle."));
    m_lbMounting = makeLabel(m_gbCompH, "lbMounting", tr("Mounting Angles:"));
    m_lbMountingSummary = makeLabel(m_gbCompH, "lbMountingSummary", QStringLiteral("TextLabel"));
    m_btnMounting = new QToolButton(m_gbCompH);
    m_btnMounting->setObjectName(QStringLiteral("btnMounting"));
    m_btnMounting->setText(QStringLiteral("..."));
    gridH->addWidget(makeLabel(m_gbCompH, "lbPos", tr("Positioning:")), 0, 0);
    gridH->addWidget(m_cmbPositioning, 0, 1, 1, 2);
    gridH->addWidget(m_lbLinkfrom, 1, 0);
    gridH->addWidget(m_cmbLinkOffset, 1, 1, 1, 2);
    gridH->addWidget(m_lbLinkto, 2, 0);
    gridH->addWidget(m_cmbLinkParentOffset, 2, 1, 1, 2);
    gridH->addWidget(makeLabel(m_gbCompH, "lbHdg", tr("Heading:")), 3, 0);
    gridH->addWidget(m_cmbHeading, 3, 1, 1, 2);
    gridH->addWidget(makeLabel(m_gbCompH, "lbPRH", tr("Pitch/Roll/Heave:")), 4, 0);
    gridH->addWidget(m_cmbPRH, 4, 1, 1, 2);
    gridH->addWidget(m_lbMounting, 5, 0);
    gridH->addWidget(m_lbMountingSummary, 5, 1);
    gridH->addWidget(m_btnMounting, 5, 2);
    layout->addWidget(m_gbCompH);

    m_gbCompV = new QGroupBox(tr("Computation - Vertical"), content);
    m_gbCompV->setObjectName(QStringLiteral("gbCompV"));
    auto *gridV = new QGridLayout(m_gbCompV);
    auto *lbHeightMode = makeLabel(m_gbCompV, "lbHeightMode", tr("Height Mode:"));
    lbHeightMode->setMinimumWidth(160);
    m_cmbHeightMode = makeCombo(m_gbCompV, "cmbHeightMode",
        tr("Select here how heights are calculated:\nPos Only - Uses Z value from Pos(e.g. GPS) directly.\n"
           "Pos+Heave - Uses Z value from Pos(GPS) but use heave to calculate height in-between position "
           "updates.\nHeight Sensors - Use when GPS height is not accurate (non-RTK), instead use heave and "
           "tide."));
    m_cmbHeightMode->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cmbDraft = makeCombo(m_gbCompV, "cmbDraft", tr("Select a draft measuring system or manual draft mode."));
    m_lbManualDraft = makeLabel(m_gbCompV, "lbManualDraft", tr("Manual Draft:"));
    // The range is symmetric because a centre of gravity above the waterline needs a negative
    // draft.
    m_spDraft = makeSpin(m_gbCompV, "spDraft", 2, -99999.0, 99999.0, 1.0);
    m_spDraft->setToolTip(tr("Enter Positive draft when COG is BELOW the waterline"));
    m_cbDraftFilter = makeCheck(m_gbCompV, "cbDraftFilter", tr("Filter Draft:"));
    // Wide range and full precision, so a stored period such as 120 s survives a visit.
    m_spDraftFilterPeriod = makeSpin(m_gbCompV, "spDraftFilterPeriod", 0, 0.0, 999999.0, 1.0);
    m_lbDraftSec = makeLabel(m_gbCompV, "lbDraftSec", tr("sec"));
    m_cbHeave = makeCheck(m_gbCompV, "cbHeave", tr("Use Heave"));
    m_cbHeave->setToolTip(tr("Select this when heave should be used in calculation (advised)."));
    m_cbTide = makeCheck(m_gbCompV, "cbTide", tr("Use Tide:"));
    m_cbTide->setToolTip(tr("Select tide for vehicle height calculation. Note that tide can also be applied "
                            "in post-processing."));
    m_cmbTide = makeCombo(m_gbCompV, "cmbTide", tr("Select a tide system here."));
    m_cbTideFilter = makeCheck(m_gbCompV, "cbTideFilter", tr("Filter Tide:"));
    m_spTideFilterPeriod = makeSpin(m_gbCompV, "spTideFilterPeriod", 0, 0.0, 999999.0, 1.0);
    m_lbTideSec = makeLabel(m_gbCompV, "lbTideSec", tr("sec"));
    gridV->addWidget(lbHeightMode, 0, 0);
    gridV->addWidget(m_cmbHeightMode, 0, 1, 1, 2);
    gridV->addWidget(makeLabel(m_gbCompV, "lbDraft", tr("Draft:")), 1, 0);
    gridV->addWidget(m_cmbDraft, 1, 1, 1, 2);
    gridV->addWidget(m_lbManualDraft, 2, 0);
    gridV->addWidget(m_spDraft, 2, 1, 1, 2);
    gridV->addWidget(m_cbDraftFilter, 3, 0);
    gridV->addWidget(m_spDraftFilterPeriod, 3, 1);
    gridV->addWidget(m_lbDraftSec, 3, 2);
    gridV->addWidget(m_cbHeave, 4, 0);
    gridV->addWidget(m_cbTide, 5, 0);
    gridV->addWidget(m_cmbTide, 5, 1, 1, 2);
    gridV->addWidget(m_cbTideFilter, 6, 0);
    gridV->addWidget(m_spTideFilterPeriod, 6, 1);
    gridV->addWidget(m_lbTideSec, 6, 2);
    layout->addWidget(m_gbCompV);

    m_gbValidatePosErrors = new QGroupBox(tr("Position Quality Check"), content);
    m_gbValidatePosErrors->setObjectName(QStringLiteral("gbValidatePosErrors"));
    // Unchecking the group's title box makes Qt disable everything inside it, so one click turns
    // the whole check off while the individual choices stay set.
    m_gbValidatePosErrors->setCheckable(true);
    m_gbValidatePosErrors->setToolTip(
        tr("When Position quality becomes bad, all beams can optionally be rejected"));
    auto *gridQ = new QGridLayout(m_gbValidatePosErrors);
    m_cbPosXYError = makeCheck(m_gbValidatePosErrors, "cbPosXYError", tr("Position X/Y Error exceeds:"));
    m_spPosXYError = makeSpin(m_gbValidatePosErrors, "spPosXYError", 3, 0.0, 99999.0, 0.1);
    // The values given to boxes here are starting values; setItem replaces them with those of the
    // item.
    m_spPosXYError->setValue(0.1);
    m_cbPosZError = makeCheck(m_gbValidatePosErrors, "cbPosZError", tr("Position Z Error exceeds:"));
    m_spPosZError = makeSpin(m_gbValidatePosErrors, "spPosZError", 3, 0.0, 999999.0, 0.01);
    m_spPosZError->setValue(0.05);
    m_cbPosQI = makeCheck(m_gbValidatePosErrors, "cbPosQI", tr("Position Quality Indicator is not:"));
    m_edtPosQI = new QLineEdit(QStringLiteral("4,5"), m_gbValidatePosErrors);
    m_edtPosQI->setObjectName(QStringLiteral("edtPosQI"));
    m_edtPosQI->setInputMethodHints(Qt::ImhLatinOnly);
    m_edtPosQI->setToolTip(tr("Enter Accepted QI's seperated by comma, dash for a range. e,g, 1-3,6,7"));
    gridQ->addWidget(makeLabel(m_gbValidatePosErrors, "label", tr("Set position status to invalid when:")), 0, 0, 1, 2);
    gridQ->addWidget(m_cbPosXYError, 1, 0);
    gridQ->addWidget(m_spPosXYError, 1, 1);
    gridQ->addWidget(m_cbPosZError, 2, 0);
    gridQ->addWidget(m_spPosZError, 2, 1);
    gridQ->addWidget(m_cbPosQI, 3, 0);
    gridQ->addWidget(m_edtPosQI, 3, 1);
    layout->addWidget(m_gbValidatePosErrors);

    auto *various = new QGroupBox(tr("Various"), content);
    various->setObjectName(QStringLiteral("groupBox"));
    auto *gridO = new QGridLayout(various);
    auto *label2 = makeLabel(various, "label_2", tr("COG/SOG Filter Length:"));
    label2->setMinimumWidth(299);
    // The lower limit of 0.1 keeps a filter length of zero from being entered.
    m_spCMGBufLength = makeSpin(various, "spCMGBufLength", 1, 0.1, 60.0, 1.0);
    m_spCMGBufLength->setValue(5.0);
    auto *label4 = makeLabel(various, "label_4", tr("GPS Tide Length:"));
    label4->setMinimumWidth(299);
    m_spGpsTideLength = makeSpin(various, "spGpsTideLength", 1, 0.1, 999.0, 1.0);
    m_spGpsTideLength->setValue(30.0);
    gridO->addWidget(label2, 0, 0);
    gridO->addWidget(m_spCMGBufLength, 0, 1);
    gridO->addWidget(makeLabel(various, "label_3", tr("sec")), 0, 2);
    gridO->addWidget(label4, 1, 0);
    gridO->addWidget(m_spGpsTideLength, 1, 1);
    gridO->addWidget(makeLabel(various, "label_5", tr("sec")), 1, 2);
    layout->addWidget(various);
    layout->addStretch(1);

    QWidget *order[] = { m_cmbPositioning, m_cmbLinkOffset, m_cmbLinkParentOffset, m_cmbHeading, m_cmbPRH,
        m_btnMounting, m_cmbHeightMode, m_cmbDraft, m_spDraft, m_cbDraftFilter, m_spDraftFilterPeriod,
        m_cbHeave, m_cbTide, m_cmbTide, m_cbTideFilter, m_spTideFilterPeriod, m_gbValidatePosErrors,
        m_cbPosXYError, m_spPosXYError, m_cbPosZError, m_spPosZError, m_cbPosQI, m_edtPosQI,
        m_spCMGBufLength };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString widgetComputation::pageTitle()
{
    return m_settings.getName();
}

void widgetComputation::onWidgetChanged(QWidget *)
{
    // storeItem reads the controls only once this flag is set. Loading must therefore run with the
    // monitor suspended.
    m_edited = true;
    updateControls();
}

int widgetComputation::currentPositionType() const
{
    // The type is the y part of the entry's key, from 1 to 5; 0 means no source is selected.
    return m_cmbPositioning->currentIndex() >= 0 ? m_cmbPositioning->currentData().toPoint().y() : 0;
}

void widgetComputation::fillPositionList()
{
    // Filling would otherwise fire onPositionChanged, which marks the source as chosen by the user
    // and rebuilds the attitude lists.
    const QSignalBlocker blocker(m_cmbPositioning);
    m_cmbPositioning->clear();
    for (const SystemBase_Ptr &system : m_vehicle.getSystems().getSystemsOfKind(SystemKindPosition)) {
        if (system->isEnabled())
            m_cmbPositioning->addItem(pageIcon("gps.png"), system->getName(), positionKey(system->getId(), 1));
    }
    // Numbering comes before the entries below are added, so it covers the vehicle's own position
    // systems and leaves linking, USBL and layback names alone.
    numberEntries(m_cmbPositioning);
    const eVehicleType type = m_vehicle.getType();
    // Linking has no system behind it, hence id 0 with type 5. It is offered to tool arms and
    // dredge tools.
    if (type == eVehicleType::ToolArm || type == eVehicleType::DredgeTool)
        m_cmbPositioning->addItem(pageIcon("Calculator.png"), tr("<Vehicle Linking>"), positionKey(0, 5));
    // A dependent vehicle can also be positioned from elsewhere, by the USBL and range systems
    // that the configuration utilities report for its id.
    if (m_vehicle.isDependentVehicleType()) {
        SurveyConfigurationUtils_Ptr utils = m_configuration->createUtils();
        const QList<SystemUsbl *> usbl = utils->getUsblSystemsTo(m_vehicle.getId(), true);
        if (!usbl.isEmpty())
            m_cmbPositioning->insertSeparator(m_cmbPositioning->count());
        for (const SystemUsbl *system : usbl)
            m_cmbPositioning->addItem(pageIcon("usbl.png"), system->getName(), positionKey(system->getId(), 2));
        const QList<SystemAuxiliary *> layback = utils->getRangeSystemsTo(m_vehicle.getId(), true);
        if (!layback.isEmpty())
            m_cmbPositioning->insertSeparator(m_cmbPositioning->count());
        for (const SystemAuxiliary *system : layback) {
            // Each range system appears twice with the same id: type 3 for the 3D computation and
            // type 4 for the horizontal one. System 7 thus gives the keys (7, 3) and (7, 4).
            m_cmbPositioning->addItem(pageIcon("sensor.png"), tr("3D Layback - ") + system->getName(),
                positionKey(system->getId(), 3));
            m_cmbPositioning->addItem(pageIcon("sensor.png"), tr("Horizontal Layback - ") + system->getName(),
                positionKey(system->getId(), 4));
        }
    }
    // A stored source that is not listed, for instance because its system is disabled, gives index
    // -1. storeItem then leaves the stored pair alone.
    m_cmbPositioning->setCurrentIndex(m_cmbPositioning->findData(
        positionKey(m_settings.positioning.PositionSystemID, m_settings.positioning.PositionType)));
}

void widgetComputation::fillAttitudeLists()
{
    // This also runs while the user is working in the page, after a change of position source;
    // blocked signals keep the refill itself from being taken for a pick.
    const QSignalBlocker headingBlocker(m_cmbHeading);
    const QSignalBlocker prhBlocker(m_cmbPRH);
    m_cmbHeading->clear();
    m_cmbPRH->clear();
    for (const SystemBase_Ptr &system : m_vehicle.getSystems().getSystemsOfKind(SystemKindMotion)) {
        const auto *motion = dynamic_cast<const SystemMotion *>(system.get());
        if (!motion || !motion->isEnabled())
            continue;
        // A motion system may appear in both lists, in one or in neither. For the second list any
        // one of pitch, roll and heave is enough.
        if (motion->isHeadingEnabled())
            m_cmbHeading->addItem(pageIcon("motion.png"), motion->getName(), motion->getId());
        if (motion->isPitchEnabled() || motion->isRollEnabled() || motion->isHeaveEnabled())
            m_cmbPRH->addItem(pageIcon("motion.png"), motion->getName(), motion->getId());
    }
    // Numbering precedes the separators and the computed entries, so it counts motion systems
    // alone.
    numberEntries(m_cmbHeading);
    numberEntries(m_cmbPRH);
    addSeparatorIfFilled(m_cmbHeading);
    addSeparatorIfFilled(m_cmbPRH);
    const QIcon calculator = pageIcon("Calculator.png");
    const eVehicleType type = m_vehicle.getType();
    // The type is read from m_settings, not from the combo, so onPositionChanged has to write it
    // there before calling this method.
    if (m_settings.positioning.PositionType == 5) {
        SurveyConfigurationUtils_Ptr utils = m_configuration->createUtils();
        // Computed sources carry negative ids in place of a system id. The value -6, linking,
        // appears in both lists, and updateControls looks for it to decide whether mounting angles
        // apply.
        m_cmbHeading->addItem(calculator, tr("<Vehicle Linking>"), -6);
        for (const SystemAuxiliary *system : utils->getDeltaAttitudeSystemsTo(m_vehicle.getId(), true, false))
            m_cmbHeading->addItem(pageIcon("sensor.png"), tr("[Link Delta Heading] ") + system->getName(),
                system->getId());
        m_cmbPRH->addItem(calculator, tr("<Vehicle Linking>"), -6);
        m_cmbPRH->addItem(calculator, tr("<Zero Values>"), -4);
        for (const SystemAuxiliary *system : utils->getDeltaAttitudeSystemsTo(m_vehicle.getId(), false, true))
            m_cmbPRH->addItem(pageIcon("sensor.png"), tr("[Link Delta P/R] ") + system->getName(),
                system->getId());
    } else if (type == eVehicleType::Rov || type == eVehicleType::Towfish || type == eVehicleType::ToolArm
        || type == eVehicleType::DredgeTool) {
        // For these vehicle types the attitude may also be taken from the parent: -2 and -3 for
        // heading, -5 for pitch and roll. The last branch offers just course over ground (-1) and
        // zero values (-4).
        m_cmbHeading->addItem(calculator, QStringLiteral("<Course Over Ground>"), -1);
        m_cmbHeading->addItem(calculator, QStringLiteral("<Parent Course Over Ground>"), -2);
        m_cmbHeading->addItem(calculator, QStringLiteral("<From Parent>"), -3);
        m_cmbPRH->addItem(calculator, QStringLiteral("<Zero Values>"), -4);
        m_cmbPRH->addItem(calculator, QStringLiteral("<From Parent>"), -5);
    } else {
        m_cmbHeading->addItem(calculator, QStringLiteral("<Course Over Ground>"), -1);
        m_cmbPRH->addItem(calculator, QStringLiteral("<Zero Values>"), -4);
    }
    // The stored ids are looked up again in the new lists. After a switch from linking to a
    // position system, -6 is no longer offered and the combo shows nothing.
    m_cmbHeading->setCurrentIndex(m_cmbHeading->findData(m_settings.positioning.HeadingSystemID));
    m_cmbPRH->setCurrentIndex(m_cmbPRH->findData(m_settings.positioning.PitchRollSystemID));
}

void widgetComputation::fillHeightModeList()
{
    const QSignalBlocker blocker(m_cmbHeightMode);
    m_cmbHeightMode->clear();
    const eVehicleType type = m_vehicle.getType();
    // The vehicle type changes the captions only. The modes 1, 2 and 3 are held as item data, so
    // storing does not depend on the text.
    const bool surface = type == eVehicleType::Unknown || type == eVehicleType::Vessel || type == eVehicleType::Auv;
    const QString rtk = surface ? tr(" (RTK)") : QString();
    m_cmbHeightMode->addItem(tr("Use Only Position") + rtk, 1);
    m_cmbHeightMode->addItem(tr("Use Position and Heave") + rtk, 2);
    m_cmbHeightMode->addItem(tr("Use Height Sensors") + (surface ? tr(" (Heave/Tide)") : QString()), 3);
    m_cmbHeightMode->setCurrentIndex(m_cmbHeightMode->findData(m_settings.height.HeightMode));
}

void widgetComputation::fillObservationList(QComboBox *combo, int32_t obsType, int32_t wantedId)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const ObservationDef *observation :
        static_cast<const SurveyConfiguration *>(m_configuration)->getObservationsOfTypeOnVehicle(obsType, m_vehicle.getId())) {
        // An observation is listed while its system exists and is enabled. A wanted id that is
        // missing for this reason ends up as index -1 below.
        const SystemBase *system = m_configuration->getSystem(observation->getSystemId());
        if (!system || !system->isEnabled())
            continue;
        combo->addItem(system->getName() + QStringLiteral(" - ") + observation->getName(), observation->getId());
    }
    // The selection goes by id, so renaming the entries afterwards does not disturb it.
    combo->setCurrentIndex(combo->findData(wantedId));
    numberEntries(combo);
}

void widgetComputation::fillDraftList()
{
    const HeightSettings &height = m_settings.height;
    // The helper clears the combo, so the manual entry can only be added after it. That also keeps
    // the manual entry out of the numbering.
    fillObservationList(m_cmbDraft, ObsDraft, height.DraftMode == 1 ? 0 : height.DraftObsID);
    const QSignalBlocker blocker(m_cmbDraft);
    m_cmbDraft->insertItem(0, tr("<Manual Draft>"), 0);
    // Selected again because the manual entry now sits at index 0. With DraftMode 2 and
    // observation 12 as the only sensor, the index is 0 after the fill and 1 here; with DraftMode
    // 1 it is 0, the manual entry.
    m_cmbDraft->setCurrentIndex(height.DraftMode == 1 ? 0 : m_cmbDraft->findData(height.DraftObsID));
}

void widgetComputation::fillLinkOffsetList()
{
    const QSignalBlocker blocker(m_cmbLinkOffset);
    m_cmbLinkOffset->clear();
    for (const OffsetLocation &offset : m_vehicle.getOffsets())
        m_cmbLinkOffset->addItem(offset.getName(), offset.getId());
    const int index = m_cmbLinkOffset->findData(m_settings.vehicleLink.FromLocationID);
    // An unknown location shows the first one. Since that counts as a selection, storeItem writes
    // its id once a linked vehicle has been edited.
    m_cmbLinkOffset->setCurrentIndex(index >= 0 ? index : 0);
}

void widgetComputation::fillLinkParentOffsetList()
{
    const QSignalBlocker blocker(m_cmbLinkParentOffset);
    m_cmbLinkParentOffset->clear();
    if (m_configuration->vehicles.size() < 2) {
        // The placeholder has id 0, which matches a link without a parent location.
        m_cmbLinkParentOffset->addItem(tr("<No Other Vehicles>"), 0);
    } else {
        for (const Vehicle &vehicle : qAsConst(m_configuration->vehicles)) {
            if (vehicle.getId() == m_vehicle.getId())
                continue;
            for (const OffsetLocation &offset : vehicle.getOffsets())
                m_cmbLinkParentOffset->addItem(
                    vehicle.getName() + QStringLiteral(" - ") + offset.getName(), offset.getId());
        }
    }
    const int32_t wanted = m_settings.vehicleLink.ToLocationID;
    const int index = m_cmbLinkParentOffset->findData(wanted);
    // Unlike the vehicle's own location, an unknown parent location is not replaced: a stored 0
    // selects the first entry, any other missing id selects none, and storeItem then keeps it.
    m_cmbLinkParentOffset->setCurrentIndex(index >= 0 ? index : (wanted == 0 ? 0 : -1));
}

void widgetComputation::setItem(ConfigBase *item)
{
    auto *settings = dynamic_cast<ComputationSettings *>(item);
    if (!settings)
        return;
    // Setting the controls below would otherwise reach onWidgetChanged and set m_edited, and a
    // page that was merely opened would be stored from its controls.
    m_monitor.setSuspended(true);
    m_settings = *settings;
    m_edited = false;
    m_positionChosen = false;
    // The lists are filled from this copy of the vehicle, so it has to be taken before the fill
    // methods run.
    if (const Vehicle *vehicle = m_configuration->getVehicle(m_settings.VehicleID))
        m_vehicle = *vehicle;
    fillPositionList();
    fillAttitudeLists();
    fillHeightModeList();
    fillDraftList();
    fillLinkParentOffsetList();
    fillLinkOffsetList();
    const HeightSettings &height = m_settings.height;
    fillObservationList(m_cmbTide, ObsTide, height.TideObsID);
    m_cbTideFilter->setChecked(height.TideFilterEnabled);
    m_spTideFilterPeriod->setValue(height.TideFilterPeriod);
    m_spDraft->setValue(height.ManualDraft);
    m_cbDraftFilter->setChecked(height.DraftFilterEnabled);
    m_spDraftFilterPeriod->setValue(height.DraftFilterPeriod);
    // The box shows whether a heave observation is in use. Mode 1 takes the height from the
    // position alone, so the box is cleared there whatever id is stored.
    m_cbHeave->setChecked(height.HeightMode != 1 && height.HeaveObsID != 0);
    // Tide counts in mode 3 only: a stored tide observation with mode 2 leaves the box cleared.
    m_cbTide->setChecked(height.HeightMode == 3 && height.TideObsID != 0);
    const PosQualitySettings &quality = m_settings.posQuality;
    m_gbValidatePosErrors->setChecked(quality.OverallEnabled);
    m_cbPosXYError->setChecked(quality.CheckErrorXY);
    m_spPosXYError->setValue(quality.MaxErrorXY);
    m_cbPosZError->setChecked(quality.CheckErrorZ);
    m_spPosZError->setValue(quality.MaxErrorZ);
    m_cbPosQI->setChecked(quality.isQiCheckEnabled());
    m_edtPosQI->setText(quality.qiSetText());
    m_spCMGBufLength->setValue(m_settings.positioning.CMGBufferLength);
    m_spGpsTideLength->setValue(m_settings.positioning.GpsTideBufferLength);
    m_lbMountingSummary->setText(m_settings.vehicleLink.mountingText());
    // Runs while the monitor is still suspended, once the controls hold their final values. It
    // also sets the label state that storeItem reads later.
    updateControls();
    m_monitor.setSuspended(false);
}

int32_t widgetComputation::heaveObservationOf(int32_t systemId) const
{
    // A computed source such as -4, a system that is not a motion system and a motion system
    // without a heave observation all end in 0, meaning no heave.
    const SystemBase_Ptr system = m_vehicle.getSystems().findSystemById(systemId);
    const auto *motion = dynamic_cast<const SystemMotion *>(system.get());
    const ObservationDef *heave = motion ? motion->findObservation(ObsHeave) : nullptr;
    return heave ? heave->getId() : 0;
}

void widgetComputation::storeItem(ConfigBase *item)
{
    auto *target = dynamic_cast<ComputationSettings *>(item);
    if (!target)
        return;
    if (!m_edited) {
        // Only looked at: give the item back as it came.
        *target = m_settings;
        return;
    }
    // The order matters from here on: the link settings depend on the position type, and the heave
    // observation depends on the pitch/roll system and the height mode stored before it.
    PositioningSettings &pos = m_settings.positioning;
    bool found = false;
    // An id no list offers stays as stored until the user picks another entry.
    if (m_cmbPositioning->currentIndex() >= 0) {
        const QPoint key = m_cmbPositioning->currentData().toPoint();
        pos.PositionSystemID = key.x();
        pos.PositionType = key.y();
    }
    // A new position source rebuilds the attitude lists; then no entry means none.
    const int32_t heading = currentInt(m_cmbHeading, &found);
    // Having picked linking and then a position system, the user may face an empty heading list
    // selection; the old -6 no longer fits, so 0 is stored. Without such a pick an empty selection
    // keeps the stored id.
    if (found || m_positionChosen)
        pos.HeadingSystemID = heading;
    const int32_t pitchRoll = currentInt(m_cmbPRH, &found);
    if (found || m_positionChosen)
        pos.PitchRollSystemID = pitchRoll;
    pos.CMGBufferLength = m_spCMGBufLength->value();
    pos.GpsTideBufferLength = m_spGpsTideLength->value();

    VehicleLinkSettings &link = m_settings.vehicleLink;
    if (pos.PositionType == 5) {
        const int32_t from = currentInt(m_cmbLinkOffset, &found);
        if (found)
            link.FromLocationID = from;
        const int32_t to = currentInt(m_cmbLinkParentOffset, &found);
        if (found)
            link.ToLocationID = to;
        // updateControls enables this label exactly when heading and pitch/roll are both linked.
        // In any other combination the mounting angles do not apply and are zeroed.
        if (!m_lbMountingSummary->isEnabled()) {
            link.MountingPitch = 0.0;
            link.MountingRoll = 0.0;
            link.MountingHeading = 0.0;
        }
    } else {
        // Link settings belong to position type 5 and are not carried along under another source.
        link.reset();
    }

    HeightSettings &height = m_settings.height;
    const int32_t mode = currentInt(m_cmbHeightMode, &found);
    if (found)
        height.HeightMode = mode;
    // The heave box is visible in mode 3 alone, so it decides only there. In the other modes the
    // heave observation of the pitch/roll system is stored whether the box is checked or not.
    if (m_cbHeave->isChecked() || height.HeightMode != 3)
        height.HeaveObsID = heaveObservationOf(pos.PitchRollSystemID);
    else
        height.HeaveObsID = 0;
    // A checked box without a selected tide entry keeps the stored observation, as its system may
    // just be disabled. A cleared box or another height mode removes it.
    if (m_cbTide->isChecked() && height.HeightMode == 3) {
        const int32_t tide = currentInt(m_cmbTide, &found);
        if (found)
            height.TideObsID = tide;
    } else {
        height.TideObsID = 0;
    }
    height.TideFilterEnabled = m_cbTideFilter->isChecked();
    height.TideFilterPeriod = m_spTideFilterPeriod->value();
    const int32_t draft = currentInt(m_cmbDraft, &found);
    if (found) {
        // The entry's id decides the mode: the manual entry, 0, gives mode 1 with observation 0,
        // and sensor 12 gives mode 2 with observation 12.
        height.DraftMode = draft <= 0 ? 1 : 2;
        height.DraftObsID = draft <= 0 ? 0 : draft;
    }
    // The manual value and the filter settings are stored even when hidden, so they are still
    // there when the user returns to that draft mode.
    height.ManualDraft = m_spDraft->value();
    height.DraftFilterEnabled = m_cbDraftFilter->isChecked();
    height.DraftFilterPeriod = m_spDraftFilterPeriod->value();

    PosQualitySettings &quality = m_settings.posQuality;
    quality.OverallEnabled = m_gbValidatePosErrors->isChecked();
    // Each limit is stored regardless of its check box, so turning a check off does not lose the
    // number.
    quality.CheckErrorXY = m_cbPosXYError->isChecked();
    quality.MaxErrorXY = m_spPosXYError->value();
    quality.CheckErrorZ = m_cbPosZError->isChecked();
    quality.MaxErrorZ = m_spPosZError->value();
    // An empty list of accepted indicators turns the check off even if its box is checked.
    quality.setQiCheck(m_cbPosQI->isChecked() && !m_edtPosQI->text().isEmpty(), m_edtPosQI->text());
    *target = m_settings;
}

void widgetComputation::onPositionChanged(int index)
{
    // Loading fills this combo with its signals blocked, so arriving here means a change made
    // after the load. The flag lets storeItem record an attitude list without a selection as none.
    m_positionChosen = true;
    if (index >= 0)
        m_settings.positioning.PositionType = m_cmbPositioning->itemData(index).toPoint().y();
    // The rebuild selects the ids held in m_settings, so a heading or pitch/roll entry picked but
    // not yet stored gives way to the stored one.
    fillAttitudeLists();
}

void widgetComputation::onVehicleMounting()
{
    VehicleLinkSettings &link = m_settings.vehicleLink;
    // The dialog starts from the current angles, and cancelling it changes nothing.
    DiaMounting dialog(link.MountingPitch, link.MountingRoll, link.MountingHeading, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The angles have no controls of their own on the page, just a summary text, so they go
    // straight into the copy of the settings.
    link.MountingPitch = dialog.pitch();
    link.MountingRoll = dialog.roll();
    link.MountingHeading = dialog.heading();
    m_lbMountingSummary->setText(link.mountingText());
    // Accepting the dialog counts as an edit, so the next storeItem goes through the controls.
    m_edited = true;
}

void widgetComputation::updateControls()
{
    const int h = currentInt(m_cmbHeightMode);
    // This is 0 for the manual entry and also when no draft entry is selected; both show the
    // manual field and hide the filter.
    const int d = currentInt(m_cmbDraft);
    const int t = currentPositionType();
    // Tide controls appear only if the height comes from sensors and the vehicle has a tide
    // observation to choose.
    const bool tideShown = h == 3 && m_cmbTide->count() > 0;
    m_cmbTide->setVisible(tideShown);
    m_cmbTide->setEnabled(m_cbTide->isChecked() && m_cmbTide->count() > 0);
    m_cbTide->setVisible(tideShown);
    m_cbTideFilter->setVisible(tideShown);
    m_cbTideFilter->setEnabled(m_cbTide->isChecked());
    // The filter period can be edited once tide is shown, used and filtered; clearing any one of
    // the three locks it.
    const bool tidePeriod = tideShown && m_cbTide->isChecked() && m_cbTideFilter->isChecked();
    m_spTideFilterPeriod->setVisible(tideShown);
    m_lbTideSec->setVisible(tideShown);
    m_spTideFilterPeriod->setEnabled(tidePeriod);
    m_lbTideSec->setEnabled(tidePeriod);
    m_cbHeave->setVisible(h == 3);
    m_cbDraftFilter->setVisible(d != 0);
    m_spDraftFilterPeriod->setVisible(d != 0);
    m_lbDraftSec->setVisible(d != 0);
    m_spDraftFilterPeriod->setEnabled(d != 0 && m_cbDraftFilter->isChecked());
    m_lbDraftSec->setEnabled(d != 0 && m_cbDraftFilter->isChecked());
    m_lbManualDraft->setVisible(d == 0);
    m_spDraft->setVisible(d == 0);
    // The manual entry is in the list from the start, so a count of one leaves nothing to choose.
    m_cmbDraft->setEnabled(m_cmbDraft->count() > 1);
    const bool checks = m_gbValidatePosErrors->isChecked();
    m_spPosXYError->setEnabled(checks && m_cbPosXYError->isChecked());
    m_spPosZError->setEnabled(checks && m_cbPosZError->isChecked());
    m_edtPosQI->setEnabled(checks && m_cbPosQI->isChecked());
    // A linked vehicle hides the vertical group as a whole, while storeItem goes on reading the
    // controls in it.
    m_gbCompV->setVisible(t != 5);
    for (QWidget *widget : { static_cast<QWidget *>(m_lbLinkfrom), static_cast<QWidget *>(m_cmbLinkOffset),
             static_cast<QWidget *>(m_lbLinkto), static_cast<QWidget *>(m_cmbLinkParentOffset) })
        widget->setVisible(t == 5);
    // Both lists must be set to linking. Heading -6 with pitch/roll -4 hides the mounting row, and
    // storeItem then writes zero angles.
    const bool linked = currentInt(m_cmbHeading) == -6 && currentInt(m_cmbPRH) == -6;
    m_lbMounting->setVisible(linked);
    m_lbMountingSummary->setVisible(linked);
    m_btnMounting->setVisible(linked);
    // Not just for looks: storeItem reads this enabled state to decide whether the mounting angles
    // are kept.
    m_lbMountingSummary->setEnabled(linked);
    m_gbCompH->setTitle(t == 5 ? tr("Computation") : tr("Computation - Horizontal"));
}

} // namespace Tvl::SurveyConfigWidgets

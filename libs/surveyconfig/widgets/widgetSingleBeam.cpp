/*
 * Builds and runs the editing page for a single-beam echo sounder. The constructor creates the
 * controls, setItem copies a system into m_system and fills the controls from it, and storeItem
 * writes the controls into that copy and assigns the whole copy to the item. Fields the page has
 * no control for therefore survive an edit. updateControls ties the number boxes to the radio
 * buttons, both after a fill and on user input. setItem must come before storeItem, since
 * otherwise a default copy would replace the item.
 */
#include "surveyconfig/widgets/widgetSingleBeam.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/PageForm.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace Tvl::SurveyConfigWidgets {

using namespace SurveyConfig;

widgetSingleBeam::widgetSingleBeam(SurveyConfiguration *configuration, int pageFlags, QWidget *parent)
    : widgetBase(configuration, pageFlags, parent)
{
    setObjectName(QStringLiteral("widgetSingleBeam"));
    setWindowIcon(QIcon(QStringLiteral(":/images/multibeam.jpg")));
    auto *layout = new QVBoxLayout(this);
    const auto group = [this, layout](const char *name, const QString &title) {
        return addGroupGrid(this, layout, name, title);
    };
    const auto radio = [](QWidget *box, const char *name, const QString &text) {
        auto *button = new QRadioButton(text, box);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    const auto text = [](QGridLayout *grid, int row, int column, const QString &caption, const char *name = nullptr) {
        auto *label = new QLabel(caption, grid->parentWidget());
        if (name)
            label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, column);
        return label;
    };

    QGridLayout *general = group("gbGeneral", tr("SingleBeam Echosounder (E/S) - General"));
    QWidget *generalBox = general->parentWidget();
    m_edtName = new QLineEdit(generalBox);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_cmbActive = new QComboBox(generalBox);
    m_cmbActive->setObjectName(QStringLiteral("cmbActive"));
    m_spLatency = numberBox(generalBox, "spLatency", -100000.0, 1000000.0, 1);
    text(general, 0, 0, tr("Name:"));
    general->addWidget(m_edtName, 0, 1, 1, 2);
    m_lbUsed = text(general, 1, 0, tr("State:"), "lbUsed");
    general->addWidget(m_cmbActive, 1, 1, 1, 2);
    addUnitRow(general, 2, tr("Latency:"), m_spLatency, tr("[msec]"));

    QGridLayout *setup = group("groupBox", tr("Transducer Setup"));
    QWidget *setupBox = setup->parentWidget();
    m_cmbLocation = new QComboBox(setupBox);
    m_cmbLocation->setObjectName(QStringLiteral("cmbLocation"));
    m_spRoll = numberBox(setupBox, "spRoll", -359.999, 359.999, 3);
    m_spPitch = numberBox(setupBox, "spPitch", -359.999, 359.999, 3);
    text(setup, 0, 0, tr("Location:"));
    setup->addWidget(m_cmbLocation, 0, 1, 1, 2);
    addUnitRow(setup, 1, tr("Roll Offset:"), m_spRoll, tr("[deg]"));
    addUnitRow(setup, 2, tr("Pitch Offset:"), m_spPitch, tr("[deg]"));

    // A value the echosounder reports, or one typed in.
    const auto correction = [&group, &radio](const char *name, const QString &title, QRadioButton *&reported,
                                QRadioButton *&manual, const char *reportedName, const char *manualName,
                                Widgets::QDoubleSpinBoxEx *value, const QString &unit) {
        QGridLayout *grid = group(name, title);
        QWidget *box = grid->parentWidget();
        // The number box is created on the page before its group exists, so it is moved into the
        // group here.
        value->setParent(box);
        // Both parameters are references to pointer members, so these assignments are what set
        // m_rbSVReported, m_rbSVManual and the draft pair. The button groups and connections
        // further down need them set.
        reported = radio(box, reportedName, tr("Is Reported by the Echosounder"));
        manual = radio(box, manualName, tr("Use Manual Value:"));
        grid->addWidget(reported, 0, 0, 1, 3);
        grid->addWidget(manual, 1, 0);
        grid->addWidget(value, 1, 1);
        grid->addWidget(new QLabel(unit, box), 1, 2);
    };
    m_spSoundVelo = numberBox(this, "spSoundVelo", 0.0, 9999.0, 2);
    correction("gbSVCorrection", tr("Correction - Sound Velocity"), m_rbSVReported, m_rbSVManual, "rbSVReported",
        "rbSVManual", m_spSoundVelo, tr("[m/sec]"));
    m_spDraft = numberBox(this, "spDraft", 0.0, 1000000.0, 2);
    correction("gbDraftCorrection", tr("Correction - Draft"), m_rbDraftReported, m_rbDraftManual,
        "rbDraftReported", "rbDraftManual", m_spDraft, tr("[m]"));

    QGridLayout *options = group("gbCalcOptions", tr("Options"));
    QWidget *optionsBox = options->parentWidget();
    m_rbCalcFpNadir = radio(optionsBox, "rbCalcFpNadir", tr("Footprints placed straight below Transducer"));
    m_rbCalcFpFull = radio(optionsBox, "rbCalcFpFull", tr("Footprints calculated using Pitch/Roll "));
    m_cbRawSampleData = new QCheckBox(tr("Support Raw Sample Data (signal trace)"), optionsBox);
    m_cbRawSampleData->setObjectName(QStringLiteral("cbRawSampleData"));
    options->addWidget(m_rbCalcFpNadir, 0, 0, 1, 3);
    options->addWidget(m_rbCalcFpFull, 1, 0, 1, 3);
    options->addWidget(m_cbRawSampleData, 2, 0, 1, 3);
    layout->addStretch();
    // Each group's two buttons exclude each other.
    for (auto pair : { std::pair { m_rbSVReported, m_rbSVManual }, std::pair { m_rbDraftReported, m_rbDraftManual } }) {
        auto *buttons = new QButtonGroup(this);
        buttons->addButton(pair.first);
        buttons->addButton(pair.second);
    }
    // Kept as a member, unlike the two groups above, because setItem has to lift its exclusivity
    // to show neither button checked.
    m_footprints = new QButtonGroup(this);
    m_footprints->addButton(m_rbCalcFpNadir);
    m_footprints->addButton(m_rbCalcFpFull);

    // Keyboard order follows this list; a new control has to be inserted at its place here as well
    // as in the layout.
    QWidget *order[] = { m_edtName, m_cmbActive, m_spLatency, m_cmbLocation, m_spRoll, m_spPitch,
        m_rbSVReported, m_rbSVManual, m_spSoundVelo, m_rbDraftReported, m_rbDraftManual, m_spDraft,
        m_rbCalcFpNadir, m_rbCalcFpFull, m_cbRawSampleData };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Replaces the range of 0 to 9999 given at creation, so from here on the box takes 1200 to
    // 2200 m/s.
    m_spSoundVelo->setRange(1200.0, 2200.0);
    for (QRadioButton *button :
        { m_rbDraftManual, m_rbDraftReported, m_rbSVManual, m_rbSVReported, m_rbCalcFpNadir, m_rbCalcFpFull })
        connect(button, &QRadioButton::clicked, this, &widgetSingleBeam::updateControls);
}

widgetSingleBeam::~widgetSingleBeam() = default;

QString widgetSingleBeam::pageTitle()
{
    return m_edtName->text();
}

void widgetSingleBeam::onWidgetChanged(QWidget *widget)
{
    updateControls();
    widgetBase::onWidgetChanged(widget);
}

// The manual values are editable only with their manual button checked, roll and pitch only with
// the full calculation. With no footprint button checked, both angles are disabled. A disabled box
// keeps its number and storeItem still saves it: with 1500 entered, choosing the reported velocity
// greys the box but stores 1500, and choosing manual again makes the 1500 editable.
void widgetSingleBeam::updateControls()
{
    m_spSoundVelo->setEnabled(m_rbSVManual->isChecked());
    m_spDraft->setEnabled(m_rbDraftManual->isChecked());
    m_spRoll->setEnabled(m_rbCalcFpFull->isChecked());
    m_spPitch->setEnabled(m_rbCalcFpFull->isChecked());
}

// Loads an item into the page. A null item or one of another type fails the cast, and the page
// then keeps what it showed.
void widgetSingleBeam::setItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemSbe *>(item);
    if (!system)
        return;
    m_system = *system;
    // The monitor stays suspended over the entire fill, so setting the controls one by one is not
    // taken for user edits while some of them still show the previous item.
    m_monitor.setSuspended(true);
    m_spLatency->setValue(m_system.getLatencyMs());
    m_edtName->setText(m_system.getName());
    fillActiveCombo(m_lbUsed, m_cmbActive, m_system.getState());
    fillKeptOffsetCombo(m_cmbLocation, m_system.getOffsetId());
    m_spRoll->setValue(m_system.getRollOffset());
    m_spPitch->setValue(m_system.getPitchOffset());
    (m_system.isUsedDraftEnabled() ? m_rbDraftReported : m_rbDraftManual)->setChecked(true);
    (m_system.isUsedSvEnabled() ? m_rbSVReported : m_rbSVManual)->setChecked(true);
    const int32_t mode = m_system.getCalculationMode();
    if (mode == SystemSbe::CalculationFullMotion) {
        m_rbCalcFpFull->setChecked(true);
    } else if (mode == SystemSbe::CalculationNadir) {
        m_rbCalcFpNadir->setChecked(true);
    } else {
        // A mode of neither button shows no choice, also on a page that showed one before.
        m_footprints->setExclusive(false);
        // An exclusive button group keeps its checked button checked, so with exclusivity on,
        // setChecked(false) would leave the previous item's choice showing.
        m_rbCalcFpNadir->setChecked(false);
        m_rbCalcFpFull->setChecked(false);
        m_footprints->setExclusive(true);
    }
    m_spDraft->setValue(m_system.getManualDraft());
    m_spSoundVelo->setValue(m_system.getManualSoundVelocity());
    m_cbRawSampleData->setChecked(m_system.isTraceEnabled());
    // The radio buttons are connected through clicked, which Qt does not emit for setChecked, so
    // the enabled states have to be refreshed by hand after the fill.
    updateControls();
    m_monitor.setSuspended(false);
    m_monitor.addWidget(this);
}

// Assigns the page's copy over the item, so anything changed in the item elsewhere since setItem
// is overwritten. An item of another type is left alone. The copy stays loaded, so a later store
// starts from the values of this one.
void widgetSingleBeam::storeItem(ConfigBase *item)
{
    auto *system = dynamic_cast<SystemSbe *>(item);
    if (!system)
        return;
    m_system.setLatency(keptSeconds(m_spLatency, m_system.getLatency()));
    m_system.setName(m_edtName->text());
    storeActiveCombo(&m_system, m_cmbActive);
    if (keptOffsetChoice(m_cmbLocation))
        m_system.setOffsetId(m_cmbLocation->currentData().toInt());
    // Only changed angles are set: the setter may align the receiver with the transmitter.
    if (m_spRoll->value() != m_system.getRollOffset())
        m_system.setRollOffset(m_spRoll->value());
    if (m_spPitch->value() != m_system.getPitchOffset())
        m_system.setPitchOffset(m_spPitch->value());
    m_system.setManualDraft(m_spDraft->value());
    m_system.setManualSoundVelocity(m_spSoundVelo->value());
    // A stored mode that neither button shows stays until one is chosen.
    if (m_rbCalcFpFull->isChecked())
        m_system.setCalculationMode(SystemSbe::CalculationFullMotion);
    else if (m_rbCalcFpNadir->isChecked())
        m_system.setCalculationMode(SystemSbe::CalculationNadir);
    // The flags mean that the reported value is used: checking manual stores false, and setItem
    // turns false back into the manual button.
    m_system.setUsedDraftEnabled(m_rbDraftReported->isChecked());
    m_system.setUsedSvEnabled(m_rbSVReported->isChecked());
    m_system.setTraceEnabled(m_cbRawSampleData->isChecked());
    *system = m_system;
}

} // namespace Tvl::SurveyConfigWidgets

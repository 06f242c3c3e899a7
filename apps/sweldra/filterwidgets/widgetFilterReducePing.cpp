/*
 * Edits two similar rows, one for pings and one for beams, each made of a mode, a keep or reject
 * choice and an interval. A change of mode or interval runs the row's update method, which
 * describes the look of the row in a RowFormat and hands it to formatRow. Since that sets the
 * decimals and minimum of the interval box, the mode must be in place before an interval is
 * loaded.
 */
#include "filterwidgets/widgetFilterReducePing.h"

#include "filter/filters/FilterReducePing.h"
#include "filterwidgets/ComboSelection.h"
#include "util/NumberText.h"

#include "ui_widgetFilterReducePing.h"

#include <QSignalBlocker>

namespace Tvl::Filter {

namespace {

// How an interval row reads in one mode.
struct RowFormat
{
    bool enabled = true;
    // Left empty, it clears the unit shown for an earlier mode.
    QString unit;
    bool ordinal = false; // the value reads "2nd", "3rd", ...
    int decimals = 2;
    double minimum = 0.0;
};

// Applies a format to the widgets of one row. New decimals or a new minimum can change the value
// and emit valueChanged, which comes back here through the update slot; the nested calls apply the
// same format and stop once the value fits it.
void formatRow(
    const RowFormat &format, QComboBox *keep, QLabel *every, QDoubleSpinBox *interval, QLabel *unit)
{
    for (QWidget *w : std::initializer_list<QWidget *> { unit, interval, every, keep })
        w->setEnabled(format.enabled);
    unit->setText(format.unit);
    // Decimals come before the minimum, because the box rounds its minimum to them: with 0
    // decimals still set, 0.01 would become 0.
    interval->setDecimals(format.decimals);
    interval->setMinimum(format.minimum);
    // Computed last, from the value after rounding and clamping: 0.5 switched to a counter is
    // raised to 2 and reads "2nd".
    interval->setSuffix(
        format.ordinal ? Util::ordinalText(quint64(interval->value()), true) : QString());
}

} // namespace

widgetFilterReducePing::widgetFilterReducePing(QWidget *parent)
    : WidgetFilterBase(parent)
    , m_ui(std::make_unique<Ui::widgetFilterReducePing>())
{
    m_ui->setupUi(this);
    using F = FilterReducePing;
    m_ui->cmbModePing->addItem(tr("<Not Used>"), int(F::PingNotUsed));
    m_ui->cmbModePing->addItem(tr("Counter Based"), int(F::PingCounter));
    m_ui->cmbModePing->addItem(tr("Transducer Pos. Interval"), int(F::TransducerInterval));
    m_ui->cmbModePing->addItem(tr("Nadir Beam Pos. Interval"), int(F::NadirInterval));
    m_ui->cmbModePing->addItem(tr("By Time"), int(F::TimeInterval));
    m_ui->cmbModeBeam->addItem(tr("<Not Used>"), int(F::BeamNotUsed));
    m_ui->cmbModeBeam->addItem(tr("Counter Based"), int(F::BeamCounter));
    m_ui->cmbModeBeam->addItem(tr("Position Interval"), int(F::BeamDistance));
    for (QComboBox *keep : { m_ui->cmbKeepPing, m_ui->cmbKeepBeam }) {
        keep->addItem(tr("Reject"), false);
        keep->addItem(tr("Keep"), true);
    }
    connect(m_ui->cmbModePing, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetFilterReducePing::updatePingControls);
    // The ordinal suffix depends on the number, so a new value has to format the row again.
    connect(m_ui->spIntervalPing, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
        &widgetFilterReducePing::updatePingControls);
    connect(m_ui->cmbModeBeam, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &widgetFilterReducePing::updateBeamControls);
    connect(m_ui->spIntervalBeam, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
        &widgetFilterReducePing::updateBeamControls);
    // The combos were filled before the connections were made, so the rows get their first look
    // here.
    updatePingControls();
    updateBeamControls();
}

widgetFilterReducePing::~widgetFilterReducePing() = default;

void widgetFilterReducePing::loadFromFilter(const FilterBase *filter)
{
    const auto *f = static_cast<const FilterReducePing *>(filter);
    // The modes first: the interval is rounded to the decimals of the mode it belongs to.
    {
        const QSignalBlocker keepBlocker(m_ui->cmbKeepPing);
        const QSignalBlocker modeBlocker(m_ui->cmbModePing);
        selectByData(m_ui->cmbKeepPing, f->pingKeep);
        selectByData(m_ui->cmbModePing, f->pingMode);
    }
    // The blocked mode signal did not run this, so it is called directly.
    updatePingControls();
    // With the 3 decimals of the time mode 0.125 stays 0.125; under a counter it would be rounded
    // and raised to 2.
    m_ui->spIntervalPing->setValue(f->pingInterval);
    {
        const QSignalBlocker keepBlocker(m_ui->cmbKeepBeam);
        const QSignalBlocker modeBlocker(m_ui->cmbModeBeam);
        selectByData(m_ui->cmbKeepBeam, f->beamKeep);
        selectByData(m_ui->cmbModeBeam, f->beamMode);
    }
    updateBeamControls();
    // A changed value emits valueChanged, which renews the suffix, for example from "2nd" to
    // "3rd".
    m_ui->spIntervalBeam->setValue(f->beamInterval);
}

void widgetFilterReducePing::storeToFilter(FilterBase *filter)
{
    auto *f = static_cast<FilterReducePing *>(filter);
    // Stored even when the mode is "not used" and the row is disabled.
    f->pingInterval = m_ui->spIntervalPing->value();
    f->pingMode = m_ui->cmbModePing->currentData().toInt();
    f->pingKeep = m_ui->cmbKeepPing->currentData().toBool();
    f->beamInterval = m_ui->spIntervalBeam->value();
    f->beamMode = m_ui->cmbModeBeam->currentData().toInt();
    f->beamKeep = m_ui->cmbKeepBeam->currentData().toBool();
}

void widgetFilterReducePing::updatePingControls()
{
    RowFormat format;
    switch (m_ui->cmbModePing->currentData().toInt()) {
    case FilterReducePing::PingNotUsed:
        format.enabled = false;
        break;
    case FilterReducePing::PingCounter:
        // Whole numbers from 2 up, with an ordinal suffix.
        format = { true, tr("ping"), true, 0, 2.0 };
        break;
    case FilterReducePing::TransducerInterval:
    case FilterReducePing::NadirInterval:
        // The other fields keep their defaults: enabled, two decimals and no unit.
        format.minimum = 0.01;
        break;
    case FilterReducePing::TimeInterval:
        // The third decimal allows values such as 0.125 sec.
        format = { true, tr("sec"), false, 3, 0.01 };
        break;
    default:
        break;
    }
    formatRow(
        format, m_ui->cmbKeepPing, m_ui->lbEveryPing, m_ui->spIntervalPing, m_ui->lbSuffixPing);
}

void widgetFilterReducePing::updateBeamControls()
{
    RowFormat format;
    switch (m_ui->cmbModeBeam->currentData().toInt()) {
    case FilterReducePing::BeamNotUsed:
        // The minimum stays at 0.0, so an interval of 0 is not raised while the row is unused.
        format.enabled = false;
        break;
    case FilterReducePing::BeamCounter:
        format = { true, tr("beam"), true, 0, 2.0 };
        break;
    case FilterReducePing::BeamDistance:
        format.minimum = 0.01;
        break;
    default:
        break;
    }
    formatRow(
        format, m_ui->cmbKeepBeam, m_ui->lbEveryBeam, m_ui->spIntervalBeam, m_ui->lbSuffixBeam);
}

} // namespace Tvl::Filter

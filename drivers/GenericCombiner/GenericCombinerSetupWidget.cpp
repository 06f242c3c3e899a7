#include "drivers/GenericCombiner/GenericCombinerSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/ItemTypeNames.h"
#include "surveyconfig/systems/SystemKind.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

const double frequencies[] = { 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 20, 25, 30, 35, 40 };

} // namespace

GenericCombinerSetupWidget::GenericCombinerSetupWidget(QWidget *parent)
    : QWidget(parent)
    , m_systemType(new QComboBox(this))
    , m_table(new ItemSourceTable(this))
    , m_trigger(new QComboBox(this))
    , m_frequencyLabel(new QLabel(tr("Frequency:"), this))
    , m_frequency(new QComboBox(this))
{
    setWindowTitle(tr("Setup Generic Combiner"));
    resize(861, 502);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(new QLabel(tr("System Type:"), this));
    top->addWidget(m_systemType);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(m_table, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Trigger:"), this), 2, 0);
    grid->addWidget(m_trigger, 2, 1);
    grid->addWidget(m_frequencyLabel, 3, 0);
    grid->addWidget(m_frequency, 3, 1);

    m_systemType->setObjectName(QStringLiteral("cmbSystemType"));
    for (int kind : { 1, 2, 7, 5, 3 })
        m_systemType->addItem(Tvl::SurveyConfig::systemKindToString(kind), kind);
    m_table->setObjectName(QStringLiteral("tblSystem"));
    m_trigger->setObjectName(QStringLiteral("cmbTrigger"));
    m_trigger->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_frequency->setObjectName(QStringLiteral("cmbTriggerFreq"));
    for (double frequency : frequencies)
        m_frequency->addItem(QString::number(frequency, 'f', 1) + QStringLiteral(" Hz"), frequency);

    connect(m_systemType, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &GenericCombinerSetupWidget::onSystemTypeChanged);
    connect(m_trigger, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &GenericCombinerSetupWidget::updateFrequency);
    connect(m_table, &Tvl::Widgets::GridCtrl::cellEdited, this,
        [this](int row, int column, const QVariant &) { onCellEdited(row, column); });
    fill(GenericCombinerSettings());
}

GenericCombinerSetupWidget::~GenericCombinerSetupWidget() = default;

void GenericCombinerSetupWidget::load(int,
    const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_table->setConfiguration(configuration);
    fill(readGenericCombinerSettings(settings ? settings->detailedSettings : QVariantMap()));
}

void GenericCombinerSetupWidget::store(Tvl::SurveyConfig::Devices::sDriverSettings *settings)
{
    if (settings)
        settings->detailedSettings = writeGenericCombinerSettings(formSettings());
}

void GenericCombinerSetupWidget::fillRow(int row, int obsType, const CombinedObservation &entry)
{
    m_table->setCellText(row, ObservationColumn, Tvl::SurveyConfig::observationTypeName(obsType), true);
    m_table->setCellUserData(row, ObservationColumn, obsType);
    m_table->setSourceCell(
        row, SourceColumn, entry.sourceKey, tr("<Zero Value>"), tr("<Manual Value>"));
    const QString key = m_table->cellData(row, SourceColumn).toString();
    const auto numberOrNa = [&](int column, bool shown, double value) {
        if (shown)
            m_table->setNumberCell(row, column, value);
        else
            m_table->setNotApplicable(row, column);
    };
    const bool manual = key == QLatin1String(CombinedObservation::manualKey);
    const bool item = !key.isEmpty() && !manual;
    numberOrNa(ManualColumn, manual, entry.fixedValue);
    numberOrNa(ScaleColumn, item, entry.scaleFactor);
    numberOrNa(CMinusOColumn, item, entry.cMinusO);
}

CombinedObservation GenericCombinerSetupWidget::rowEntry(int row) const
{
    CombinedObservation entry;
    entry.obsType = m_table->cellUserData(row, ObservationColumn).toInt();
    entry.sourceKey = m_table->cellData(row, SourceColumn).toString();
    entry.fixedValue = m_table->numberOr(row, ManualColumn, 0.0);
    entry.scaleFactor = m_table->numberOr(row, ScaleColumn, 1.0);
    entry.cMinusO = m_table->numberOr(row, CMinusOColumn, 0.0);
    return entry;
}

GenericCombinerSettings GenericCombinerSetupWidget::formSettings() const
{
    GenericCombinerSettings settings;
    settings.systemType = m_systemType->currentData().toInt();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const CombinedObservation entry = rowEntry(row);
        settings.observations[entry.obsType] = entry;
    }
    settings.triggerType = m_trigger->currentData().toInt();
    settings.triggerFrequency = m_frequency->currentData().toDouble();
    return settings;
}

void GenericCombinerSetupWidget::fill(const GenericCombinerSettings &settings)
{
    {
        const QSignalBlocker blocker(m_systemType);
        const int index = m_systemType->findData(settings.systemType);
        m_systemType->setCurrentIndex(index < 0 ? 0 : index);
    }
    {
        const QSignalBlocker blocker(m_table);
        const QList<int> types = combinerObservationTypes(m_systemType->currentData().toInt());
        m_table->resetTable(types.size(),
            { tr("Observation:"), tr("Clone From:"), tr("Manual Value:"), tr("Scale:"), tr("C-O:") });
        for (int row = 0; row < types.size(); ++row) {
            const auto it = settings.observations.find(types[row]);
            fillRow(row, types[row], it == settings.observations.end() ? CombinedObservation() : it->second);
        }
    }
    m_table->refreshAll();
    {
        const QSignalBlocker blocker(m_trigger);
        m_trigger->clear();
        m_trigger->addItem(tr("<On Time>"), 0);
        m_trigger->setCurrentIndex(0);
    }
    refillTrigger();
    {
        const QSignalBlocker blocker(m_trigger);
        const int trigger = m_trigger->findData(settings.triggerType);
        m_trigger->setCurrentIndex(trigger < 0 ? 0 : trigger);
    }
    const int frequency = m_frequency->findData(settings.triggerFrequency);
    m_frequency->setCurrentIndex(frequency < 0 ? 0 : frequency);
    updateFrequency();
}

void GenericCombinerSetupWidget::refillTrigger()
{
    {
        const QSignalBlocker blocker(m_trigger);
        const QVariant current = m_trigger->currentData();
        m_trigger->clear();
        m_trigger->addItem(tr("<On Time>"), 0);
        for (int row = 0; row < m_table->rowCount(); ++row) {
            const CombinedObservation entry = rowEntry(row);
            if (!entry.isZero() && !entry.isManual())
                m_trigger->addItem(Tvl::SurveyConfig::observationTypeName(entry.obsType), entry.obsType);
        }
        const int index = m_trigger->findData(current);
        m_trigger->setCurrentIndex(index < 0 ? 0 : index);
    }
    updateFrequency();
}

void GenericCombinerSetupWidget::updateFrequency()
{
    const bool onTime = m_trigger->currentData().toInt() == 0;
    m_frequencyLabel->setVisible(onTime);
    m_frequency->setVisible(onTime);
}

void GenericCombinerSetupWidget::onSystemTypeChanged()
{
    fill(formSettings());
}

void GenericCombinerSetupWidget::onCellEdited(int row, int column)
{
    if (column != SourceColumn)
        return;
    refillTrigger();
    {
        const QSignalBlocker blocker(m_table);
        const CombinedObservation entry = rowEntry(row);
        fillRow(row, entry.obsType, entry);
    }
    m_table->refreshRow(row);
}

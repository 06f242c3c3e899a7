#include "modules/customitems/WidgetPosCompare.h"

#include "modules/customitems/EditorCombos.h"
#include "modules/customitems/OperationPosCompare.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"
#include "surveyconfig/systems/SystemBase.h"

#include "ui_WidgetPosCompare.h"

#include <cstdlib>

namespace CustomItems {

namespace {

constexpr int32_t kindPositioning = 1;
// The reference entry for a mean acquired when a signal rises.
constexpr double onHighSignal = 0.1;

} // namespace

WidgetPosCompare::WidgetPosCompare(QWidget *parent)
    : WidgetBase(parent)
    , m_ui(std::make_unique<Ui::WidgetPosCompare>())
{
    m_ui->setupUi(this);
    connect(m_ui->cmbPos2, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &WidgetPosCompare::updateVisibility);
}

WidgetPosCompare::~WidgetPosCompare() = default;

void WidgetPosCompare::fillPositionCombo(QComboBox &combo,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool withReferences)
{
    std::vector<ComboEntry> entries;
    const auto systems = configuration.getSystems(kindPositioning);
    if (withReferences) {
        entries.push_back({ QStringLiteral("<Pos. 1 Averaged>"), 0 });
        entries.push_back({ QStringLiteral("<Pos. 1 On High Signal>"), onHighSignal });
        if (!systems.isEmpty())
            entries.push_back({ QString(), QVariant(), true });
    }
    for (const Tvl::SurveyConfig::SystemBase *system : systems) {
        if (system->isEnabled())
            entries.push_back({ QStringLiteral("[Raw] ") + system->getName(), -system->getId() });
    }
    entries.push_back({ QString(), QVariant(), true });
    for (const Tvl::SurveyConfig::OffsetLocation &location : configuration.getAllOffsetLocations())
        entries.push_back({ QStringLiteral("[Res] ") + location.getName(), location.getId() });
    fillCombo(combo, entries);
}

void WidgetPosCompare::fillAcquireCombo(
    QComboBox &combo, const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    std::vector<ComboEntry> entries;
    for (const Tvl::SurveyConfig::ObservationDef *observation : configuration.getObservations(true)) {
        if (!observation->isGeneric())
            continue;
        const Tvl::SurveyConfig::SystemBase *system
            = configuration.getSystem(observation->getSystemId());
        if (system)
            entries.push_back({ system->getName() + QStringLiteral(" - ") + observation->getName(),
                observation->getId() });
    }
    combo.setEnabled(!entries.empty());
    if (entries.empty())
        entries.push_back({ QStringLiteral("<No Generic Observations>"), QVariant() });
    fillCombo(combo, entries);
    combo.setCurrentIndex(0);
}

void WidgetPosCompare::updateVisibility()
{
    const double x = m_ui->cmbPos2->currentData().toDouble();
    const bool signal = x == onHighSignal;
    m_ui->lbAcquire->setVisible(signal);
    m_ui->cmbAcquire->setVisible(signal);
    m_ui->lbAveraging->setVisible(signal || x == 0.0);
    m_ui->spAveragingPeriod->setVisible(signal || x == 0.0);
}

void WidgetPosCompare::loadSettings(const Tvl::SurveyConfig::CustomItemSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    OperationPosCompare operation;
    operation.configure(0, settings, configuration);
    fillPositionCombo(*m_ui->cmbPos1, configuration, false);
    fillPositionCombo(*m_ui->cmbPos2, configuration, true);
    fillAcquireCombo(*m_ui->cmbAcquire, configuration);
    selectComboData(*m_ui->cmbPos1, operation.itemRaw ? -operation.itemId : operation.itemId);
    double reference = operation.itemRawRef ? -double(operation.itemIdRef) : double(operation.itemIdRef);
    if (reference == 0.0 && operation.resetObservationId != 0)
        reference = onHighSignal;
    {
        const QSignalBlocker blocker(m_ui->cmbPos2);
        // The two mean entries carry 0 and 0.1; other positions whole numbers.
        if (reference == onHighSignal)
            selectComboData(*m_ui->cmbPos2, onHighSignal);
        else
            selectComboData(*m_ui->cmbPos2, int(reference));
    }
    m_ui->spAveragingPeriod->setValue(operation.averagePeriod);
    selectComboData(*m_ui->cmbAcquire, operation.resetObservationId);
    updateVisibility();
}

QVariantMap WidgetPosCompare::saveSettings() const
{
    OperationPosCompare operation;
    const int v = m_ui->cmbPos1->currentData().toInt();
    operation.itemId = std::abs(v);
    operation.itemRaw = v < 0;
    const int r = m_ui->cmbPos2->currentData().toInt();
    operation.itemIdRef = std::abs(r);
    operation.itemRawRef = r < 0;
    operation.averagePeriod = m_ui->spAveragingPeriod->value();
    const bool signal = m_ui->cmbPos2->currentData().toDouble() == onHighSignal;
    operation.resetObservationId
        = operation.itemIdRef == 0 && signal ? m_ui->cmbAcquire->currentData().toInt() : 0;
    Tvl::SurveyConfig::CustomItemSettings record;
    operation.toSettings(record);
    return record.details;
}

} // namespace CustomItems

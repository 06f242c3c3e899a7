#include "modules/customitems/WidgetKeyMap.h"

#include "modules/customitems/EditorCombos.h"
#include "modules/customitems/OperationKeyMap.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"
#include "util/KeySequenceTexts.h"

#include "ui_WidgetKeyMap.h"

namespace CustomItems {

WidgetKeyMap::WidgetKeyMap(QWidget *parent)
    : WidgetBase(parent)
    , m_ui(std::make_unique<Ui::WidgetKeyMap>())
{
    m_ui->setupUi(this);
}

WidgetKeyMap::~WidgetKeyMap() = default;

void WidgetKeyMap::loadSettings(const Tvl::SurveyConfig::CustomItemSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    OperationKeyMap operation;
    operation.configure(0, settings, configuration);
    fillCombo(*m_ui->cmbItem, offeredItems(configuration));
    selectComboData(*m_ui->cmbItem, operation.itemKey);
    m_ui->spValue->setValue(operation.triggerValue);
    std::vector<ComboEntry> keys;
    for (const QString &key : Tvl::Util::keySequenceTexts())
        keys.push_back({ key, key });
    fillCombo(*m_ui->cmbKey, keys);
    selectComboData(*m_ui->cmbKey, operation.keyText);
}

QVariantMap WidgetKeyMap::saveSettings() const
{
    OperationKeyMap operation;
    operation.itemKey = m_ui->cmbItem->currentData().toString();
    operation.triggerValue = m_ui->spValue->value();
    operation.keyText = m_ui->cmbKey->currentData().toString();
    Tvl::SurveyConfig::CustomItemSettings record;
    operation.toSettings(record);
    return record.details;
}

} // namespace CustomItems

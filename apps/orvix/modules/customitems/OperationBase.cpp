#include "modules/customitems/OperationBase.h"

#include "surveyconfig/settings/CustomItemSettings.h"

namespace CustomItems {

OperationBase::~OperationBase() = default;

void OperationBase::toSettings(Tvl::SurveyConfig::CustomItemSettings &settings) const
{
    settings = Tvl::SurveyConfig::CustomItemSettings();
    settings.name = name();
    settings.type = typeId();
    for (const OutputItem &output : m_outputs) {
        Tvl::SurveyConfig::CustomItemOutput stored;
        stored.id = output.id;
        stored.type = output.valueType;
        stored.name = output.name;
        stored.unit = 0;
        stored.enabled = output.enabled;
        settings.outputs.push_back(stored);
    }
    settings.details = toSettingsMap();
}

void OperationBase::configureCommon(
    int id, const Tvl::SurveyConfig::CustomItemSettings &settings, bool readTable)
{
    m_customItemId = id;
    m_outputs = outputItems();
    for (OutputItem &output : m_outputs) {
        if (const auto *stored = settings.findOutput(output.id)) {
            output.unitCode = stored->unit;
            output.enabled = stored->enabled;
        }
    }
    m_translateTable = Tvl::Decode::Fmt::TranslateTable();
    if (readTable)
        m_translateTable.fromSettingsMap(settings.translateTable, QString(), QString());
    fromSettingsMap(settings.details);
}

} // namespace CustomItems

#include "modules/customitems/OperationKeyMap.h"

#include "data/IData.h"
#include "data/ItemValueIterator.h"
#include "data/results/CustomItemResult.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/CustomItemSettings.h"

namespace CustomItems {

OperationKeyMap::OperationKeyMap() = default;

QString OperationKeyMap::name() const
{
    return QStringLiteral("Key Mapping");
}

QString OperationKeyMap::description() const
{
    return QStringLiteral("Map an observation to a key");
}

OperationBase_Ptr OperationKeyMap::clone() const
{
    return std::make_shared<OperationKeyMap>(*this);
}

bool OperationKeyMap::initDefaults(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_outputs = outputItems();
    const auto ids = Tvl::SurveyConfig::ItemCreator(configuration).createRawDataItems();
    if (!ids.empty()) {
        itemKey = QString::fromLatin1(ids.front().typedKey());
        keyText = QStringLiteral("F3");
        triggerValue = 1.0;
    }
    return true;
}

std::vector<OutputItem> OperationKeyMap::outputItems() const
{
    OutputItem output;
    output.id = 1;
    output.name = QStringLiteral("Output");
    output.valueType = 201;
    return { output };
}

bool OperationKeyMap::configure(int id, const Tvl::SurveyConfig::CustomItemSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    configureCommon(id, settings, false);
    return true;
}

bool OperationKeyMap::processData(const Tvl::Data::IData &item)
{
    const QByteArray key = itemKey.toLatin1();
    Tvl::Data::ItemValueIterator values(&item);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        if (value->key.isEmpty() || value->key != key)
            continue;
        const double t = item.getTime();
        if (t == m_lastTime)
            return false;
        const double v = value->value.toDouble();
        m_previousValue = m_currentValue;
        const bool fires = m_lastTime != 0.0 && v == triggerValue && m_previousValue != triggerValue;
        m_currentValue = v;
        m_lastTime = t;
        return fires;
    }
    return false;
}

std::unique_ptr<Tvl::Data::CustomItemResult> OperationKeyMap::computeResult(double now)
{
    if (m_lastTime == 0.0 || m_currentValue != triggerValue || m_previousValue == triggerValue)
        return nullptr;
    auto result = std::make_unique<Tvl::Data::CustomItemResult>();
    result->timeTag = now;
    result->time = 0.0;
    result->entries.push_back({ m_customItemId, 1, 0, QVariant(keyText), 0 });
    // The same change fires once.
    m_lastTime = 0.0;
    return result;
}

bool OperationKeyMap::fromSettingsMap(const QVariantMap &map)
{
    if (!map.contains(QStringLiteral("ItemID")))
        return false;
    itemKey = map.value(QStringLiteral("ItemID")).toString();
    keyText = map.value(QStringLiteral("Key")).toString();
    triggerValue = map.value(QStringLiteral("Value"), 0.0).toDouble();
    return true;
}

QVariantMap OperationKeyMap::toSettingsMap() const
{
    return { { QStringLiteral("ItemID"), itemKey }, { QStringLiteral("Value"), triggerValue },
        { QStringLiteral("Key"), keyText } };
}

} // namespace CustomItems

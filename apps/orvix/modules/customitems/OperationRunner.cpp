#include "modules/customitems/OperationRunner.h"

#include "modules/customitems/OperationFactory.h"
#include "surveyconfig/SurveyConfiguration.h"

namespace CustomItems {

void OperationRunner::update(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    if (m_built && configuration.customItems == m_settings)
        return;
    m_operations.clear();
    for (const auto &[id, settings] : configuration.customItems.getItemMap()) {
        OperationBase_Ptr operation = createOperation(settings.type);
        if (!operation)
            continue;
        operation->configure(id, settings, configuration);
        m_operations.push_back(std::move(operation));
    }
    m_settings = configuration.customItems;
    m_built = true;
}

void OperationRunner::processData(const Tvl::Data::IData *item)
{
    if (!item)
        return;
    for (const OperationBase_Ptr &operation : m_operations)
        operation->processData(*item);
}

} // namespace CustomItems

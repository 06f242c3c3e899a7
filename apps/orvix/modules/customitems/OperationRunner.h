#pragma once

#include "modules/customitems/OperationBase.h"
#include "surveyconfig/settings/CustomItemSettingsCollection.h"

#include <vector>

namespace CustomItems {

// The run-time operations of a configuration's custom items, in id order.
// An unchanged collection keeps the operations and their buffered data.
class OperationRunner
{
public:
    void update(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void processData(const Tvl::Data::IData *item);
    const std::vector<OperationBase_Ptr> &operations() const { return m_operations; }

private:
    Tvl::SurveyConfig::CustomItemSettingsCollection m_settings;
    bool m_built = false;
    std::vector<OperationBase_Ptr> m_operations;
};

} // namespace CustomItems

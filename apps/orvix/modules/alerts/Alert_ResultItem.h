#pragma once

#include "modules/alerts/Alert_Item.h"

// Watches one result item.
class Alert_ResultItem : public Alert_Item
{
public:
    static constexpr int32_t Type = 6;

    Alert_ResultItem();
    Alert_Ptr clone() const override;
    AlertItemList selectableItems(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
};

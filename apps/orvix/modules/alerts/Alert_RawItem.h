#pragma once

#include "modules/alerts/Alert_Item.h"

// Watches one raw data item.
class Alert_RawItem : public Alert_Item
{
public:
    static constexpr int32_t Type = 5;

    Alert_RawItem();
    Alert_Ptr clone() const override;
    AlertItemList selectableItems(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
};

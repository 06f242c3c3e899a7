#include "modules/alerts/Alert_RawItem.h"

#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

Alert_RawItem::Alert_RawItem()
    : Alert_Item(Type)
{ }

Alert_Ptr Alert_RawItem::clone() const
{
    return std::make_shared<Alert_RawItem>(*this);
}

AlertItemList Alert_RawItem::selectableItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    return itemList(Tvl::SurveyConfig::ItemCreator(configuration).createRawDataItems());
}

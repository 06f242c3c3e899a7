#include "modules/alerts/Alert_ResultItem.h"

#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

Alert_ResultItem::Alert_ResultItem()
    : Alert_Item(Type)
{ }

Alert_Ptr Alert_ResultItem::clone() const
{
    return std::make_shared<Alert_ResultItem>(*this);
}

AlertItemList Alert_ResultItem::selectableItems(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    return itemList(
        Tvl::SurveyConfig::ItemCreator(configuration).createResultItems(true, true, true, false));
}

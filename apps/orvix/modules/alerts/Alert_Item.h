#pragma once

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "modules/alerts/Alert.h"

// The value of one data item, named by a typed item key in the data id.
// The raw and result item kinds differ only in what they offer.
class Alert_Item : public Alert
{
public:
    bool processData(const Tvl::Data::IData &item, const Formatter_Ptr &formatter) override;
    Tvl::OrvixShared::AlertStatusEntry update(double now) override;
    void reformat(const Formatter_Ptr &formatter) override;
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &, bool) override { }

protected:
    explicit Alert_Item(int32_t type);

    static AlertItemList itemList(const std::vector<Tvl::Data::ItemId> &ids);

private:
    void showValue(const Formatter_Ptr &formatter);

    Tvl::OrvixShared::AlertStatusEntry m_status;
    // The watched value as it arrived, before conversion into display units.
    Tvl::Data::ItemValue m_received;
    bool m_hasReceived = false;
};

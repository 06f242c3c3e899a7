#pragma once

#include "modules/alerts/Alert.h"

// Age of the newest data of one system, taken per raw data kind: the
// oldest kind decides.
class Alert_IO : public Alert
{
public:
    static constexpr int32_t Type = 1;

    Alert_IO();

    Alert_Ptr clone() const override;
    AlertItemList selectableItems(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
    bool processData(const Tvl::Data::IData &item, const Formatter_Ptr &formatter) override;
    Tvl::OrvixShared::AlertStatusEntry update(double now) override;
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &, bool) override { }

    static QString rawKindShortName(int kind);

private:
    Tvl::OrvixShared::AlertStatusEntry m_status;
};

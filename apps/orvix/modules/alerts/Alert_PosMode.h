#pragma once

#include "modules/alerts/Alert.h"

// The position mode (solution quality number) of a positioning system.
class Alert_PosMode : public Alert
{
public:
    static constexpr int32_t Type = 2;

    Alert_PosMode();

    Alert_Ptr clone() const override;
    AlertItemList selectableItems(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
    bool processData(const Tvl::Data::IData &item, const Formatter_Ptr &formatter) override;
    Tvl::OrvixShared::AlertStatusEntry update(double now) override;
    void configure(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool applyDefaults) override;

private:
    Tvl::OrvixShared::AlertStatusEntry m_status;
};

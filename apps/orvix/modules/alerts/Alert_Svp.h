#pragma once

#include "modules/alerts/Alert.h"
#include "surveyconfig/svp/SvpProfile.h"

// The sound velocity a multibeam system uses at its transducer against the
// velocity of the newest profile at the transducer depth.
class Alert_Svp : public Alert
{
public:
    static constexpr int32_t Type = 3;

    Alert_Svp();

    Alert_Ptr clone() const override;
    AlertItemList selectableItems(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) const override;
    bool processData(const Tvl::Data::IData &item, const Formatter_Ptr &formatter) override;
    Tvl::OrvixShared::AlertStatusEntry update(double now) override;
    void configure(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool applyDefaults) override;

private:
    Tvl::OrvixShared::AlertStatusEntry m_status;
    int32_t m_txOffsetId = 0;
    double m_transducerDepth = 0.0; // metres, positive down
    Tvl::SurveyConfig::SvpProfile m_profile;
};

#pragma once

#include "modules/alerts/Alert.h"
#include "surveyconfig/settings/AlertSetup.h"

#include <vector>

// The run-time form of an alert set-up, in priority order. Copies clone
// every alert, so two lists never share one.
class AlertList
{
public:
    AlertList() = default;
    AlertList(const AlertList &other);
    AlertList &operator=(const AlertList &other);
    AlertList(AlertList &&) = default;
    AlertList &operator=(AlertList &&) = default;

    // Rebuilt from the configuration's set-up; unknown types are dropped.
    void fromConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    Tvl::SurveyConfig::AlertSetup toAlertSetup() const;

    std::vector<Alert_Ptr> alerts;
    bool beepOnAlert = false;
};

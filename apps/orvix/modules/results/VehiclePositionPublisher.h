#pragma once

#include "data/IData.h"

#include <vector>

namespace Tvl::MbeCalc {
class NavManager;
class NavManagerCollection;
} // namespace Tvl::MbeCalc

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Turns a manager's newest vehicle positions into vehicle-position results
// with the positions of all offset locations of the vehicle, and offers
// those locations to the vehicles positioned from it.
class VehiclePositionPublisher
{
public:
    // The horizontal and vertical errors are given at this confidence level (95 %).
    static constexpr int ConfidenceLevel = 2;

    VehiclePositionPublisher(const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        Tvl::MbeCalc::NavManagerCollection &navigation);

    // count: the new positions of the manager's last update. Nothing when it
    // is 0 or not below the number of positions held (all positions new, as
    // after a reset). now: the publication time.
    void publish(Tvl::MbeCalc::NavManager &manager, int count, double now,
        std::vector<Tvl::Data::IData_Ptr> &outgoing);

private:
    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    Tvl::MbeCalc::NavManagerCollection &m_navigation;
};

#include "mainwindow/InterfacingCheck.h"

#include "surveyconfig/SurveyConfiguration.h"

#include <algorithm>

namespace InterfacingCheck {

QString refusal(const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool replaying)
{
    if (!configuration.devices.isEmpty())
        return {};
    if (!replaying)
        return QStringLiteral("The Configuration contains no devices so there is no interfacing "
                              "possible. Add a Device to Survey Configuration first.");
    const bool anySystem = std::any_of(configuration.vehicles.begin(), configuration.vehicles.end(),
        [](const Tvl::SurveyConfig::Vehicle &vehicle) { return !vehicle.getSystems().isEmpty(); });
    if (anySystem)
        return {};
    return QStringLiteral("The replayed file gives no device and no system so there is nothing "
                          "to replay. Replay a raw file that holds data of a navigation or "
                          "sounding system.");
}

} // namespace InterfacingCheck

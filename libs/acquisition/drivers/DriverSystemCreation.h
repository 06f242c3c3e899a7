#pragma once

#include "acquisition/drivers/DriverSystemDef.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {
class Vehicle;
}

// Sensor systems of a vehicle built from what a driver declares.
namespace Tvl::OrvixShared {

// One system per channel of each definition in order (a definition without
// channels has the one channel 0); a one-channel definition gives at most two.
void createSystemsFromDefinitions(SurveyConfig::Vehicle &vehicle, int32_t deviceId,
    int32_t &nextSystemId, const QList<DriverSystemDef> &definitions);

// Appends the system of the definition's kind, set up from the vehicle's offset
// locations and the definition's flags and observations, with id nextSystemId + 1,
// which also becomes the counter. Answers the new id; 0, with nothing created and
// the counter as it was, for a kind that names no system.
int32_t createSystemFromDefinition(SurveyConfig::Vehicle &vehicle, int32_t deviceId,
    int32_t &nextSystemId, const DriverSystemDef &definition, int32_t channelId,
    const QString &channelName);

} // namespace Tvl::OrvixShared

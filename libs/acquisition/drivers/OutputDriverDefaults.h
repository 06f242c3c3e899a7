#pragma once

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/PortProperties.h"

// What a new device of an output driver gets: drivers that only send have no time tags, no
// framing and no recorded raw data.
namespace Tvl::OrvixShared::OutputDriverDefaults {

// Time tags 0, framing 0, checksum 1, no raw data recorded, no detailed settings.
SurveyConfig::Devices::sDriverSettings deviceSettings();

// A UDP client on that one port, bound to any local address.
SurveyConfig::Devices::sPortProperties udpPort(int32_t portNumber);

} // namespace Tvl::OrvixShared::OutputDriverDefaults

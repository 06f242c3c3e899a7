#pragma once

#include "decode/decoders/DeviceDecodeSetup.h"
#include "surveyconfig/DeviceDecodeSetup.h"

namespace Tvl::Decode {

// What the survey configuration expects of a device, in the form its decoder
// is configured with.
SurveyConfig::Devices::DeviceDecodeSetup toDecoderSetup(
    const SurveyConfig::DeviceDecodeSetup &setup);

} // namespace Tvl::Decode

#pragma once

#include "decode/decoders/DecodeResult.h"

// What a device's decoder made of one packet, as the data handling passes it
// on to the grouper and into the raw-data message.
using DecodedPacket = Tvl::SurveyConfig::Devices::DecodeResult;

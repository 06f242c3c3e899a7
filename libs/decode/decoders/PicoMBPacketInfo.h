#pragma once

#include "decode/decoders/PicoMBStatus.h"

namespace Tvl::Decode {

// For a whole bathymetry packet: true, with the sound velocity in m/s and the
// sonar's model number.
bool picoMBSoundVelocity(const char *bytes, qint64 count, double &soundVelocity, qint32 &model);
// Valid only for a whole unit-status packet.
PicoMBStatus picoMBStatus(const char *bytes, qint64 count);

} // namespace Tvl::Decode

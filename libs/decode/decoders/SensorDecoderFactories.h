#pragma once

#include "decode/decoders/DecoderRegistry.h"

#include <utility>
#include <vector>

namespace Tvl::Decode {

using DecoderFactory = std::unique_ptr<IDecoder> (*)();

// The factories of the lidar, Septentrio, MAVLink, dredging and machine-control decoders, by
// kind; the registry's table takes them in.
const std::vector<std::pair<qint32, DecoderFactory>> &sensorDecoderFactories();

} // namespace Tvl::Decode

#pragma once

#include "data/raw/RawDataMbe.h"
#include "decode/decoders/DecoderPacket.h"
#include "decode/decoders/Record7k.h"
#include "decode/decoders/SonarSettings7k.h"

#include <memory>
#include <utility>
#include <vector>

// The 7k records that make multibeam pings: raw detections, and the older pair of beam
// geometry and bathymetry. Each gives null for a record it refuses.
namespace Tvl::Decode {

// Per beam (vertical angle, negated horizontal angle), degrees.
using BeamGeometry7k = std::vector<std::pair<float, float>>;

std::shared_ptr<Data::RawDataMbe> decodeRawDetections7k(const Record7k &record,
    const SonarSettings7k &settings, const SurveyConfig::Devices::DecoderPacket &packet,
    qint32 slot);

// False, leaving the geometry as it was, for a record too short for its beam count.
bool readBeamGeometry7k(const Record7k &record, BeamGeometry7k &geometry);

// A ping number of 0 is replaced by the next value of the counter.
std::shared_ptr<Data::RawDataMbe> decodeBathymetry7k(const Record7k &record,
    const SonarSettings7k &settings, const BeamGeometry7k &geometry, quint32 &pingCounter,
    const SurveyConfig::Devices::DecoderPacket &packet, qint32 slot);

} // namespace Tvl::Decode

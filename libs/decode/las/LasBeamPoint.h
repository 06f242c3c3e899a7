#pragma once

#include "decode/las/LasWriter.h"

#include <cstdint>

namespace Tvl::Data {
class PingResult;
struct PingBeam;
}

namespace Tvl::Decode {

// A beam as a LAS point of record format 3: corrected height, intensity limited to 16 bits,
// classification, withheld when rejected, the ping's source number, GPS time and colour.
LasWriter::Point lasPointOf(const Data::PingBeam &beam, const Data::PingResult &ping);

bool isRejectedBeam(const Data::PingBeam &beam);

// A coordinate as a record integer, rounded half away from zero; false when it does not fit.
bool lasRecordCoordinate(double value, double offset, double scale, int32_t &out);

} // namespace Tvl::Decode

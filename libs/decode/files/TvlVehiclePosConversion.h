#pragma once

#include "decode/files/TvlResultRecords.h"

namespace Tvl::Data {
class VehiclePosResult;
}

namespace Tvl::Decode {

// A vehicle position and the record that keeps it; the record holds only the reference
// entry of the offset positions.
TvlVehiclePosRecord vehiclePosRecordOf(const Data::VehiclePosResult &position);
void vehiclePosResultOf(const TvlVehiclePosRecord &record, Data::VehiclePosResult &position);

} // namespace Tvl::Decode

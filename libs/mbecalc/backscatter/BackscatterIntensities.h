#pragma once

namespace Tvl::Data {
class IData;
}

namespace Tvl::MbeCalc {

struct PingRecord;

// Sets the beam intensities of a prepared ping from its backscatter item:
// each beam gets the mean of its samples (0 for a beam without samples),
// beams matched by position. Without an item (null or not backscatter)
// every intensity becomes 0; with a beam count other than the ping's
// nothing changes. True when the intensities came from the item.
bool applyBackscatterIntensities(PingRecord &ping, const Data::IData *item);

} // namespace Tvl::MbeCalc

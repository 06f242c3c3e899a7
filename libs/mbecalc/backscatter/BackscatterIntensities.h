#pragma once

namespace Tvl::Data {
class IData;
}

namespace Tvl::MbeCalc {

struct PingRecord;

// Sets the beam intensities of a computed ping from its backscatter item, as the online
// results do (BeamBackscatterCalculator): each beam gets the mean level over its footprint
// window, beams matched by position. Without an item (null or not backscatter) every
// intensity becomes 0; with a beam count other than the ping's nothing changes. True when
// the intensities came from the item.
bool applyBackscatterIntensities(PingRecord &ping, const Data::IData *item);

} // namespace Tvl::MbeCalc

#pragma once

#include <vector>

namespace Tvl::Data {
class IData;
}

namespace Tvl::MbeCalc {

struct BeamEntry;

// Gives each beam of one ping the mean backscatter of the samples inside its footprint
// on the seabed. Made on the stack for one ping.
class BeamBackscatterCalculator
{
public:
    BeamBackscatterCalculator(std::vector<BeamEntry> &beams, const Data::IData *backscatter);

    // Without a backscatter item every beam gets 0; with another beam count than the
    // ping's nothing changes. True when every beam got its value from the item.
    bool apply();

private:
    std::vector<BeamEntry> &m_beams;
    const Data::IData *m_backscatter;
};

} // namespace Tvl::MbeCalc

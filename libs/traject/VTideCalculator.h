#pragma once

#include "traject/VTideFilter.h"
#include "traject/VTideSettings.h"

#include <vector>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::Traject {

class Trajectory;

// Recomputes the virtual tide of a trajectory from its accepted precise heights.
class VTideCalculator
{
public:
    static constexpr unsigned FlagVirtualTide = 0x20000;

    explicit VTideCalculator(const VTideSettings &settings);
    virtual ~VTideCalculator();

    // False for a trajectory without positions. The cancel answer of progress is not used.
    bool calculate(Trajectory &trajectory, Util::IProgress *progress);

private:
    void computeFilteredSamples(const Trajectory &trajectory, Util::IProgress *progress);
    void applyToPositions(Trajectory &trajectory) const;

    VTideSettings settings_;
    std::vector<VTideSample> samples_;
};

} // namespace Tvl::Traject

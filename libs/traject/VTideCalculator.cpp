/*
 * Derives a smoothed water level from the accepted positions and writes it back to the trajectory.
 * calculate() first collects, sorts and filters the samples, then looks up a value for each
 * position's time; samples_ carries the result between the two steps.
 */
#include "traject/VTideCalculator.h"

#include "data/traject/Trajectory.h"
#include "util/IProgress.h"

#include <algorithm>

namespace Tvl::Traject {

namespace {

void report(Util::IProgress *progress, int percent)
{
    if (progress != nullptr)
        progress->setProgress(percent);
}

} // namespace

VTideCalculator::VTideCalculator(const VTideSettings &settings)
    : settings_(settings)
{ }

VTideCalculator::~VTideCalculator() = default;

bool VTideCalculator::calculate(Trajectory &trajectory, Util::IProgress *progress)
{
    if (trajectory.positions.empty())
        return false;
    computeFilteredSamples(trajectory, progress);
    applyToPositions(trajectory);
    return true;
}

void VTideCalculator::computeFilteredSamples(
    const Trajectory &trajectory, Util::IProgress *progress)
{
    // Drops the samples of an earlier run, so that an early return below leaves nothing for
    // applyToPositions() to write.
    samples_.clear();
    if (trajectory.positions.size() < 2)
        return;
    samples_.reserve(trajectory.positions.size());
    report(progress, 20);
    for (const Position &p : trajectory.positions) {
        // A height the user or a check rejected is no water level.
        if (!settings_.isAccepted(p.quality) || !p.isUsable())
            continue;
        // Original height less the draft term, in single precision as stored.
        const float level = p.secondHeight - p.extra3;
        VTideFilter::appendSample(samples_, p.time, double(level));
    }
    report(progress, 50);
    if (samples_.empty())
        return;
    // Both the filter windows and the binary search in valueAt() need ascending times. The stable
    // sort keeps samples of equal time in trajectory order.
    std::stable_sort(samples_.begin(), samples_.end(),
        [](const VTideSample &a, const VTideSample &b) { return a.time < b.time; });
    VTideFilter::apply(samples_, settings_.filterLength);
    report(progress, 95);
}

void VTideCalculator::applyToPositions(Trajectory &trajectory) const
{
    if (samples_.empty())
        return;
    // Rejected positions get a value as well, interpolated from accepted neighbours. Without any
    // sample, flags and extra1 stay as they were.
    for (Position &p : trajectory.positions) {
        p.flags |= FlagVirtualTide;
        p.extra1 = static_cast<float>(VTideFilter::valueAt(samples_, p.time));
    }
}

} // namespace Tvl::Traject

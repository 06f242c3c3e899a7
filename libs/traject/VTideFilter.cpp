/*
 * Smooths samples with two running means, one over the past and one over the future, and averages
 * them so that the result does not lag to one side. Samples enter through appendSample(), must be
 * in time order for apply(), and are then read through valueAt().
 */
#include "traject/VTideFilter.h"

#include "math/ScalarMath.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace Tvl::Traject {

namespace {

class Window
{
public:
    explicit Window(double halfWidth)
        : halfWidth_(halfWidth)
    { }

    double push(double value, double time)
    {
        // Entries of equal time differ by 0 and would stay in a window of width 0; clearing makes
        // each sample its own mean.
        if (halfWidth_ == 0.0)
            entries_.clear();
        entries_.emplace_back(value, time);
        // The entry just added is 0 away from time, so the loop stops at it at the latest and the
        // division below never meets an empty window.
        while (std::fabs(time - entries_.front().second) > halfWidth_)
            entries_.pop_front();
        double sum = 0.0;
        for (const auto &entry : entries_)
            sum += entry.first;
        return sum / double(entries_.size());
    }

private:
    double halfWidth_;
    std::deque<std::pair<double, double>> entries_;
};

} // namespace

void VTideFilter::apply(std::vector<VTideSample> &samples, double length)
{
    const double h = std::max(0.0, length) * 0.5;
    Window forward(h);
    for (VTideSample &s : samples)
        s.filtered = forward.push(s.value, s.time);
    Window backward(h);
    // The second pass reads the raw value, not the forward result. Values 0, 10, 20 at 0, 1, 2 s
    // with length 2 give the middle sample 5 forward and 15 backward, so 10.
    for (auto it = samples.rbegin(); it != samples.rend(); ++it)
        it->filtered = (it->filtered + backward.push(it->value, -it->time)) * 0.5;
}

bool VTideFilter::appendSample(std::vector<VTideSample> &samples, double time, double value)
{
    if (!std::isfinite(time) || !std::isfinite(value))
        return false;
    samples.push_back({ time, value, 0.0 });
    return true;
}

double VTideFilter::valueAt(const std::vector<VTideSample> &samples, double time)
{
    if (samples.empty())
        return 0.0;
    // Finds the first sample not earlier than time, so a and b enclose the time when it lies
    // between two samples.
    const auto found = std::lower_bound(samples.begin(), samples.end(), time,
        [](const VTideSample &s, double t) { return s.time < t; });
    const VTideSample *a = nullptr;
    const VTideSample *b = nullptr;
    if (found == samples.begin()) {
        a = b = &samples.front();
    } else if (found == samples.end()) {
        a = b = &samples.back();
    } else {
        a = &*(found - 1);
        b = &*found;
    }
    return Math::interpolateLinear(a->time, b->time, a->filtered, b->filtered, time, false);
}

} // namespace Tvl::Traject

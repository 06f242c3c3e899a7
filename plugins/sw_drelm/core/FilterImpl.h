#pragma once

#include <vector>

namespace Tvl::Drelm {

struct SbeChannelFilterSettings;

// What one filter found over a curve: positions (0-based, within the curve) and, for a
// smoothing filter, the height change of each; a rejecting filter lists positions only.
struct FilterResult
{
    int editKind = 3;
    std::vector<int> indices;
    std::vector<double> heightChanges;
};

// One height filter of a channel.
class FilterImpl
{
public:
    virtual ~FilterImpl();

    virtual void configure(const SbeChannelFilterSettings &settings) = 0;
    // True when the result lists rejected positions.
    virtual bool isRejecting() const = 0;
    virtual FilterResult &apply(FilterResult &result, const std::vector<double> &xValues,
        const std::vector<double> &heights) = 0;

    // Rejected positions become height changes onto the line between their nearest kept
    // neighbours (in x); a run with one neighbour takes its height, all rejected: nothing.
    static void interpolateRejected(
        FilterResult &result, const std::vector<double> &xValues, const std::vector<double> &heights);

protected:
    FilterImpl() = default;
};

} // namespace Tvl::Drelm

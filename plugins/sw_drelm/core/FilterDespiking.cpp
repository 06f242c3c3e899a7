#include "FilterDespiking.h"

#include "FilterSmoothing.h"
#include "SbeChannelFilterSettings.h"

#include <cmath>

namespace Tvl::Drelm {

void FilterDespiking::configure(const SbeChannelFilterSettings &settings)
{
    gate = settings.despikeGate;
}

FilterResult &FilterDespiking::apply(
    FilterResult &result, const std::vector<double> &xValues, const std::vector<double> &heights)
{
    result.editKind = 3;
    FilterSmoothing average(10, true);
    FilterResult differences;
    average.apply(differences, xValues, heights);
    for (size_t k = 0; k < differences.indices.size(); ++k) {
        if (std::abs(differences.heightChanges[k]) > gate * 0.5)
            result.indices.push_back(differences.indices[k]);
    }
    return result;
}

} // namespace Tvl::Drelm

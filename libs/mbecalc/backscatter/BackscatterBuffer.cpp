#include "mbecalc/backscatter/BackscatterBuffer.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

// Times of one ping come from the same decoded stamp, so they agree exactly.
constexpr double timeTolerance = 1e-10;
// The first few entries tell whether the sonar numbers its backscatter.
constexpr int numberedProbeCount = 4;

bool isNumbered(const boost::circular_buffer<BackscatterEntry> &ring)
{
    int probed = 0;
    for (const BackscatterEntry &entry : ring) {
        if (!entry.item)
            continue;
        if (entry.pingNumber != 0)
            return true;
        if (++probed == numberedProbeCount)
            break;
    }
    return false;
}

} // namespace

BackscatterMatch BackscatterBuffer::match(std::int32_t pingNumber, double time) const
{
    BackscatterMatch result;
    result.bufferFound = true;
    result.count = static_cast<int>(ring.size());
    if (ring.empty())
        return result;

    const bool numbered = isNumbered(ring);
    // The match is normally among the newest entries.
    for (auto it = ring.rbegin(); it != ring.rend(); ++it) {
        if (!it->item)
            continue;
        const bool same = numbered ? it->pingNumber == pingNumber
                                   : std::abs(it->item->getDecodedTime() - time) < timeTolerance;
        if (same) {
            result.item = *it;
            break;
        }
    }
    return result;
}

} // namespace Tvl::MbeCalc

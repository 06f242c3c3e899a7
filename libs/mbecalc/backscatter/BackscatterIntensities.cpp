#include "mbecalc/backscatter/BackscatterIntensities.h"

#include "data/raw/RawDataMbeBs.h"
#include "mbecalc/ping/PingRecord.h"

#include <numeric>

namespace Tvl::MbeCalc {

bool applyBackscatterIntensities(PingRecord &ping, const Data::IData *item)
{
    const auto *backscatter = dynamic_cast<const Data::RawDataMbeBs *>(item);
    if (backscatter == nullptr) {
        for (BeamEntry &beam : ping.beams)
            beam.intensity = 0.0f;
        return false;
    }
    const std::vector<Data::BsBeam> &beams = backscatter->beams();
    if (beams.size() != ping.beams.size())
        return false;
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const std::vector<float> &samples = beams[i].samples;
        const double sum = std::accumulate(samples.begin(), samples.end(), 0.0);
        ping.beams[i].intensity
            = samples.empty() ? 0.0f : static_cast<float>(sum / double(samples.size()));
    }
    return true;
}

} // namespace Tvl::MbeCalc

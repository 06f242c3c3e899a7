#include "modules/results/BackscatterIntensities.h"

#include "data/raw/RawDataMbeBs.h"
#include "mbecalc/ping/PingRecord.h"

#include <numeric>

bool applyBackscatterIntensities(Tvl::MbeCalc::PingRecord &ping, const Tvl::Data::IData *item)
{
    const auto *backscatter = dynamic_cast<const Tvl::Data::RawDataMbeBs *>(item);
    if (backscatter == nullptr) {
        for (Tvl::MbeCalc::BeamEntry &beam : ping.beams)
            beam.intensity = 0.0f;
        return false;
    }
    const std::vector<Tvl::Data::BsBeam> &beams = backscatter->beams();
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

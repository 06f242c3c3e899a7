#include "mbecalc/backscatter/BeamBackscatterCalculator.h"

#include "data/raw/RawDataMbeBs.h"
#include "mbecalc/ping/BeamEntry.h"

#include <cmath>
#include <limits>

namespace Tvl::MbeCalc {

BeamBackscatterCalculator::BeamBackscatterCalculator(
    std::vector<BeamEntry> &beams, const Data::IData *backscatter)
    : m_beams(beams)
    , m_backscatter(backscatter)
{ }

bool BeamBackscatterCalculator::apply()
{
    const auto *item = dynamic_cast<const Data::RawDataMbeBs *>(m_backscatter);
    if (item == nullptr) {
        for (BeamEntry &beam : m_beams)
            beam.intensity = 0.0f;
        return false;
    }
    const std::vector<Data::BsBeam> &series = item->beams();
    if (series.size() != m_beams.size())
        return false;

    const double opening = item->beamOpeningAngle() == 0.0 ? 1.0 : item->beamOpeningAngle();
    constexpr double lowest = std::numeric_limits<double>::lowest();
    constexpr double highest = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double grazing = std::fabs(90.0 - std::fabs(double(m_beams[i].beamAngle)));
        m_beams[i].intensity = static_cast<float>(series[i].averageInFootprint(
            opening, grazing, lowest, highest, Data::BsBeam::NoSample));
    }
    return true;
}

} // namespace Tvl::MbeCalc

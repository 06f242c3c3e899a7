#include "modules/objectdetection/PingMerger.h"

namespace Tvl::Detection {

std::optional<PingMerger::Merged> PingMerger::add(const Data::PingResult &ping, int count)
{
    if (count <= 1)
        return Merged { ping, ping.time };
    if (m_count == 0) {
        m_merged = ping;
    } else {
        for (const Data::PingBeam &beam : ping.beams)
            m_merged.beams.push_back(beam);
    }
    ++m_count;
    if (m_count < count)
        return std::nullopt;
    Merged merged { m_merged, (ping.time + m_merged.time) / 2.0 };
    m_count = 0;
    m_merged = Data::PingResult();
    return merged;
}

} // namespace Tvl::Detection

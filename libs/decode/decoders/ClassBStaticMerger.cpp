#include "decode/decoders/ClassBStaticMerger.h"

namespace Tvl::Decode {

Data::TargetStatic ClassBStaticMerger::merge(const Data::TargetStatic &part)
{
    auto known = m_vessels.find(part.targetId);
    if (known == m_vessels.end()) {
        if (m_vessels.size() >= maxVessels)
            m_vessels.clear();
        known = m_vessels.emplace(part.targetId, part).first;
        return part;
    }
    Data::TargetStatic &vessel = known->second;
    if (!part.name.isEmpty()) {
        vessel.name = part.name;
    } else {
        vessel.shipType = part.shipType;
        vessel.text2 = part.text2;
        vessel.length = part.length;
        vessel.width = part.width;
        vessel.antennaAcross = part.antennaAcross;
        vessel.antennaAlong = part.antennaAlong;
        vessel.draught = part.draught;
    }
    vessel.time = part.time;
    vessel.flag = part.flag;
    return vessel;
}

} // namespace Tvl::Decode

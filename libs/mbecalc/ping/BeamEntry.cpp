#include "mbecalc/ping/BeamEntry.h"

namespace Tvl::MbeCalc {

Math::Point3D BeamEntry::footprintPosition() const
{
    return Math::Point3D(txPosition.x + offsetE, txPosition.y + offsetN,
        txPosition.z + static_cast<double>(offsetU) + static_cast<double>(verticalCorrection));
}

} // namespace Tvl::MbeCalc

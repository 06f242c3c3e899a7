#include "mbecalc/launch/ILaunchAngleCalc.h"

namespace Tvl::MbeCalc {

ILaunchAngleCalc::~ILaunchAngleCalc() = default;

bool ILaunchAngleCalc::computesOffsets() const
{
    return false;
}

bool ILaunchAngleCalc::correctForReceiver(BeamEntry &)
{
    return false;
}

} // namespace Tvl::MbeCalc

#include "mbecalc/laser/ILaserBeamCorrector.h"

namespace Tvl::MbeCalc {

ILaserBeamCorrector::~ILaserBeamCorrector() = default;

} // namespace Tvl::MbeCalc

#include "mbecalc/IRayTracer.h"

namespace Tvl::MbeCalc {

IRayTracer::~IRayTracer() = default;

} // namespace Tvl::MbeCalc

#include "mbecalc/nav/INavManagerAccess.h"

namespace Tvl::MbeCalc {

INavManagerAccess::~INavManagerAccess() = default;

} // namespace Tvl::MbeCalc

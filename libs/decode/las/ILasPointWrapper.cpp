#include "decode/las/ILasPointWrapper.h"

namespace Tvl::Decode {

ILasPointWrapper::~ILasPointWrapper() = default;

} // namespace Tvl::Decode

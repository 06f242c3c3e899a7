#include "decode/las/ILasPointSource.h"

namespace Tvl::Decode {

ILasPointSource::~ILasPointSource() = default;

} // namespace Tvl::Decode

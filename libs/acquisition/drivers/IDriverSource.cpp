#include "acquisition/drivers/IDriverSource.h"

namespace Tvl::OrvixShared {

IDriverSource::~IDriverSource() = default;

} // namespace Tvl::OrvixShared

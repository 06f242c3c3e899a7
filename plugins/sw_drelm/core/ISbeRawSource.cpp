#include "ISbeRawSource.h"

namespace Tvl::Drelm {

ISbeRawSource::~ISbeRawSource() = default;

} // namespace Tvl::Drelm

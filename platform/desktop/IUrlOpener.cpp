#include "platform/desktop/IUrlOpener.h"

namespace Tvl::Platform {

IUrlOpener::~IUrlOpener() = default;

} // namespace Tvl::Platform

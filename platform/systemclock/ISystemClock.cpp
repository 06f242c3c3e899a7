#include "platform/systemclock/ISystemClock.h"

namespace Tvl::Platform {

ISystemClock::~ISystemClock() = default;

} // namespace Tvl::Platform

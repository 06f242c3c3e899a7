#include "platform/qpd_sdk/IQpdPingIterator.h"

namespace Tvl::Platform {

IQpdPingIterator::~IQpdPingIterator() = default;

} // namespace Tvl::Platform

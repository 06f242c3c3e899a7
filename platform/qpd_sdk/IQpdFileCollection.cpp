#include "platform/qpd_sdk/IQpdFileCollection.h"

namespace Tvl::Platform {

IQpdFileCollection::~IQpdFileCollection() = default;

} // namespace Tvl::Platform

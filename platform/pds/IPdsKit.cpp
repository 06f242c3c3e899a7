/*
 * Holds the out-of-line definition of the interface's virtual destructor.
 */
#include "platform/pds/IPdsKit.h"

namespace Tvl::Platform {

IPdsKit::~IPdsKit() = default;

} // namespace Tvl::Platform

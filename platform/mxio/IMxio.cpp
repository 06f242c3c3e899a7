/*
 * Gives the MXIO interface's virtual destructor its one out-of-line definition.
 */
#include "platform/mxio/IMxio.h"

namespace Tvl::Platform {

IMxio::~IMxio() = default;

} // namespace Tvl::Platform

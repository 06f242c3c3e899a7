/*
 * Gives the kit interface's virtual destructor its one out-of-line definition.
 */
#include "platform/hs2/IHs2Kit.h"

namespace Tvl::Platform {

IHs2Kit::~IHs2Kit() = default;

} // namespace Tvl::Platform

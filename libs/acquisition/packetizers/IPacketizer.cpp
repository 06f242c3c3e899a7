#include "acquisition/packetizers/IPacketizer.h"

namespace Tvl::IO {

IPacketizer::~IPacketizer() = default;

} // namespace Tvl::IO

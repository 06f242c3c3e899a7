#include "shared/IDredgingPointConsumer.h"

namespace Tvl::Dredge {

IDredgingPointConsumer::~IDredgingPointConsumer() = default;

} // namespace Tvl::Dredge

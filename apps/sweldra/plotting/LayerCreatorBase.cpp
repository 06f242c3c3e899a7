#include "plotting/LayerCreatorBase.h"

namespace Tvl::Plotting {

LayerCreatorBase::~LayerCreatorBase() = default;

} // namespace Tvl::Plotting

#include "viewlayers/ViewLayerResources.h"

#include <QtGlobal>

// Resource bundles must be named outside any namespace.
static void initViewLayerBundle()
{
    Q_INIT_RESOURCE(ViewLayerResources);
}

namespace Tvl::ViewLayers {

void registerViewLayerResources()
{
    static const bool registered = [] {
        initViewLayerBundle();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Tvl::ViewLayers

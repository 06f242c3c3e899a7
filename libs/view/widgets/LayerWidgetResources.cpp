#include "view/widgets/LayerWidgetResources.h"

#include "grid/widgets/ImageIcons.h"

#include <QtGlobal>

// Resource bundles must be named outside any namespace.
static void initLayerWidgetBundle()
{
    Q_INIT_RESOURCE(LayerWidgetResources);
}

namespace Tvl::ViewLayers {

void registerLayerWidgetResources()
{
    static const bool registered = [] {
        initLayerWidgetBundle();
        Grid::registerGridWidgetResources();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Tvl::ViewLayers

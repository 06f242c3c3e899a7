#include "view/colorwidgets/ColorWidgetResources.h"

#include <QtGlobal>

// Resource bundles must be named outside any namespace.
static void initColorWidgetBundle()
{
    Q_INIT_RESOURCE(ColorWidgetResources);
}

namespace Tvl::View {

void registerColorWidgetResources()
{
    static const bool registered = [] {
        initColorWidgetBundle();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace Tvl::View

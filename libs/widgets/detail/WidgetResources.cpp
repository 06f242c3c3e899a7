#include "widgets/detail/WidgetResources.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialiser requires.
static void initWidgetImages()
{
    Q_INIT_RESOURCE(WidgetImages);
}

namespace Tvl::Widgets::detail {

void registerWidgetResources()
{
    initWidgetImages();
}

} // namespace Tvl::Widgets::detail

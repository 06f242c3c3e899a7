/*
 * Constructs contour settings at their defaults whatever the map holds.
 */
#include "viewlayers/ContourLayerSettings.h"

namespace Tvl::ViewLayers {

ContourLayerSettings::ContourLayerSettings(const QVariantMap &map)
{
    Q_UNUSED(map.value(QStringLiteral("GridLinePen")).toString())
}

} // namespace Tvl::ViewLayers

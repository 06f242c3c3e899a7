/*
 * Gives new overlay items a black cosmetic pen, whose width ignores zoom, and no fill.
 */
#include "view/overlays/OverlayItem.h"

namespace Tvl::View {

OverlayItem::OverlayItem()
    : m_pen(QBrush(Qt::black), 0.0, Qt::SolidLine)
    , m_brush(Qt::NoBrush)
{
    m_pen.setCosmetic(true);
}

OverlayItem::~OverlayItem() = default;

} // namespace Tvl::View

#include "view/overlays/OverlayText.h"

#include <QPainter>

namespace Tvl::View {

OverlayText::OverlayText(const QString &text)
    : m_text(text)
{ }

void OverlayText::draw(QPainter *painter)
{
    // (0, 0) is a valid anchor in local grids: only a missing anchor stops the text.
    if (!painter || !hasGeometry() || m_text.isEmpty())
        return;
    painter->save();
    const QPointF pixel = painter->worldTransform().map(m_position.first());
    painter->setWorldMatrixEnabled(false);
    painter->drawText(pixel, m_text);
    painter->setWorldMatrixEnabled(true);
    painter->restore();
}

} // namespace Tvl::View

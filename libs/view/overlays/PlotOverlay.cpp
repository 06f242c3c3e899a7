/*
 * Renders the items into a pixmap that paint then copies, so a change to the items shows only
 * after the next render. An item with null bounds is drawn wherever the view is, since there is
 * nothing to test against the view box.
 */
#include "view/overlays/PlotOverlay.h"

#include "util/ViewPortInfo.h"
#include "view/overlays/OverlayItem.h"

#include <QPainter>

namespace Tvl::View {

PlotOverlay::PlotOverlay() = default;
PlotOverlay::~PlotOverlay() = default;

std::shared_ptr<OverlayItem> PlotOverlay::addItem(OverlayItem *item)
{
    std::shared_ptr<OverlayItem> shared(item);
    // A null item is not stored, because render dereferences its items without a check.
    if (shared)
        m_items.push_back(shared);
    return shared;
}

void PlotOverlay::render(const Util::ViewPortInfo &viewPort)
{
    const QSize size = viewPort.screenSize();
    if (viewPort.area().isNull() || size.width() <= 0 || size.height() <= 0)
        return;
    if (m_pixmap.size() != size)
        m_pixmap = QPixmap(size);
    m_viewBox = viewPort.area();
    // A new pixmap starts with undefined pixels and a kept one with the last picture, so both are
    // wiped before the painter opens.
    m_pixmap.fill(Qt::transparent);
    QPainter painter(&m_pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setWorldTransform(viewPort.worldToScreen());
    for (const auto &item : m_items) {
        if (!item->isVisible() || !item->hasGeometry())
            continue;
        const Math::OrientedBox2D bounds = item->bounds();
        if (bounds.isNull() || bounds.intersects(m_viewBox))
            item->draw(&painter);
    }
}

void PlotOverlay::paint(QPainter *painter) const
{
    if (painter && !m_pixmap.isNull())
        painter->drawPixmap(0, 0, m_pixmap);
}

} // namespace Tvl::View

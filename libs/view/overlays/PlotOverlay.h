#pragma once

#include "math/OrientedBox2D.h"

#include <QObject>
#include <QPixmap>

#include <memory>
#include <vector>

class QPainter;

namespace Tvl::Util {
class ViewPortInfo;
}

namespace Tvl::View {

class OverlayItem;

// Vector items rendered into a transparent pixmap of the view's size whenever
// the view changes; painting only copies the pixmap.
class PlotOverlay : public QObject
{
public:
    using Items = std::vector<std::shared_ptr<OverlayItem>>;

    PlotOverlay();
    ~PlotOverlay() override;

    // Takes ownership of the item.
    std::shared_ptr<OverlayItem> addItem(OverlayItem *item);
    void clear() { m_items.clear(); }
    Items &items() { return m_items; }
    bool hasItems() const { return !m_items.empty(); }

    void render(const Util::ViewPortInfo &viewPort);
    void paint(QPainter *painter) const;
    const QPixmap &pixmap() const { return m_pixmap; }

private:
    Items m_items;
    QPixmap m_pixmap;
    Math::OrientedBox2D m_viewBox;
};

} // namespace Tvl::View

#pragma once

#include "math/OrientedBox2D.h"

#include <QBrush>
#include <QObject>
#include <QPen>

#include <utility>

class QPainter;

namespace Tvl::View {

// A vector item of a plot overlay: pen, brush, visibility, an owner's id and
// vertex markers (style, size in pixels; style 0 draws none).
class OverlayItem : public QObject
{
public:
    using Marker = std::pair<int, int>;

    OverlayItem();
    ~OverlayItem() override;

    virtual void setId(int id) { m_nId = id; }
    virtual int id() const { return m_nId; }
    // Kept for kinds that carry a second value; the base ignores it.
    virtual void setTag(int) { }
    virtual int value2() const { return m_nValue2; }
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() const { return m_bVisible; }
    virtual void setPen(const QPen &pen) { m_pen = pen; }
    virtual void setBrush(const QBrush &brush) { m_brush = brush; }
    virtual void setMarker(const Marker &marker) { m_marker = marker; }
    virtual const Marker &marker() const { return m_marker; }
    // Null when the item has no extent of its own (always drawn).
    virtual Math::OrientedBox2D bounds() const = 0;
    virtual void draw(QPainter *painter) = 0;
    virtual bool hasGeometry() const = 0;

    const QPen &pen() const { return m_pen; }
    const QBrush &brush() const { return m_brush; }

protected:
    int m_nId = 0;
    int m_nValue2 = 0;
    bool m_bVisible = true;
    QPen m_pen;
    QBrush m_brush;
    Marker m_marker { 0, 0 };
};

} // namespace Tvl::View

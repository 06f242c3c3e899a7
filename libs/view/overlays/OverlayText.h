#pragma once

#include "view/overlays/OverlayItem.h"

#include <QPolygonF>
#include <QString>

namespace Tvl::View {

// A text of fixed pixel size anchored at a world position (the first point).
class OverlayText : public OverlayItem
{
public:
    explicit OverlayText(const QString &text = {});

    void setText(const QString &text) { m_text = text; }
    const QString &text() const { return m_text; }
    void setPosition(const QPointF &anchor) { m_position = QPolygonF(QVector<QPointF> { anchor }); }
    const QPolygonF &position() const { return m_position; }

    Math::OrientedBox2D bounds() const override { return {}; }
    void draw(QPainter *painter) override;
    bool hasGeometry() const override { return !m_position.isEmpty(); }

private:
    QString m_text;
    QPolygonF m_position;
};

} // namespace Tvl::View

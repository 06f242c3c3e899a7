/*
 * Draws the text item in a local frame whose origin is the item's anchor, with rotation applied
 * there. The box and text rectangle are laid out in that frame, the glyph path is built or reused,
 * and drawing stops early if nothing would fall inside the clip rectangle.
 */
#include "view/QCPItemTextEx.h"

#include <cmath>

QCPItemTextEx::QCPItemTextEx(QCustomPlot *parentPlot)
    : QCPItemText(parentPlot)
{ }

QCPItemTextEx::~QCPItemTextEx() = default;

void QCPItemTextEx::draw(QCPPainter *painter)
{
    const QPointF anchor = position->pixelPosition();
    QTransform transform = painter->transform();
    transform.translate(anchor.x(), anchor.y());
    if (std::fabs(rotation()) > 1e-12)
        transform.rotate(rotation());

    const QFont font = mainFont();
    const QFontMetricsF metrics(font);
    QRectF textRect = metrics.boundingRect(
        QRectF(0, 0, 0, 0), Qt::TextDontClip | textAlignment(), text());
    const QMargins pad = padding();
    QRectF box = textRect.adjusted(-pad.left(), -pad.top(), pad.right(), pad.bottom());
    // Alignment shifts the box relative to the origin; the text then sits inside it by the
    // padding.
    const QPointF drawPoint = getTextDrawPoint(QPointF(0, 0), box, positionAlignment());
    box.moveTopLeft(drawPoint);
    textRect.moveTopLeft(drawPoint + QPointF(pad.left(), pad.top()));

    // The path follows text and font; kept while neither changes.
    if (m_path.isEmpty() || m_pathText != text() || m_pathFont != font) {
        QFont outlined = font;
        outlined.setStyleStrategy(QFont::ForceOutline);
        m_path = QPainterPath();
        // addText expects the baseline, which lies the descent above the bottom: bottom 20 and
        // descent 4 give 16.
        m_path.addText(textRect.bottomLeft() - QPointF(0, metrics.descent()), outlined, text());
        m_pathText = text();
        m_pathFont = font;
    }

    const QPen pen = mainPen();
    const double penWidth = pen.widthF();
    // The margin keeps an item whose border alone reaches into view from being skipped.
    const QRectF grown = box.adjusted(-penWidth, -penWidth, penWidth, penWidth);
    if (!transform.mapRect(grown).toRect().intersects(painter->transform().mapRect(clipRect())))
        return;

    painter->setTransform(transform);
    const QBrush brush = mainBrush();
    if ((brush.style() != Qt::NoBrush && brush.color() != Qt::transparent)
        || (pen.style() != Qt::NoPen && pen.color() != Qt::transparent)) {
        painter->setPen(pen);
        painter->setBrush(brush);
        painter->drawRect(box);
    }
    // The glyphs are filled without a pen, as an outline stroke would thicken them.
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(mainColor()));
    painter->drawPath(m_path);
}

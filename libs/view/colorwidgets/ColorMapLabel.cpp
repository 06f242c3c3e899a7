/*
 * Renders the map into a pixmap when the map or the size changes, so that painting only has to
 * draw the finished picture.
 */
#include "view/colorwidgets/ColorMapLabel.h"

#include "view/ColorScaleImage.h"

#include <QPainter>
#include <QResizeEvent>

namespace Tvl::View {

ColorMapLabel::ColorMapLabel(QWidget *parent) : QLabel(parent)
{
    m_colorMap.reset();
    // QLabel's size hint is ignored, so the layout alone decides the size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void ColorMapLabel::setColorMap(const ColorMap &map)
{
    m_colorMap = map;
    updatePixmap(size());
}

void ColorMapLabel::updatePixmap(const QSize &size)
{
    const auto [lo, hi] = m_colorMap.stops.valueRange();
    ColorScaleImage scale(lo, hi, 2, false, 0.0, &m_colorMap);
    m_pixmap = QPixmap::fromImage(scale.render(size.width(), size.height()));
    update();
}

void ColorMapLabel::resizeEvent(QResizeEvent *event)
{
    updatePixmap(event->size());
    QLabel::resizeEvent(event);
}

void ColorMapLabel::paintEvent(QPaintEvent *)
{
    // QLabel's own painting is not called: without stops nothing is drawn here, and a text set on
    // the label would not appear.
    if (!m_colorMap.hasStops())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_pixmap);
}

} // namespace Tvl::View

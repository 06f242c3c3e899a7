#pragma once

#include "view/colormaps/ColorMap.h"

#include <QLabel>
#include <QPixmap>

namespace Tvl::View {

// One colour map as a vertical colour scale with value labels over the label's whole area.
class ColorMapLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ColorMapLabel(QWidget *parent = nullptr);

    void setColorMap(const ColorMap &map);
    const ColorMap &colorMap() const { return m_colorMap; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updatePixmap(const QSize &size);

    ColorMap m_colorMap;
    QPixmap m_pixmap;
};

} // namespace Tvl::View

#pragma once

#include <QImage>
#include <QRect>

#include <map>

namespace Tvl::View {

class ColorMap;

// A colour map drawn as a vertical scale, highest value at the top, with a border and value
// labels placed automatically or at a fixed interval. Made on the stack for one drawing.
class ColorScaleImage
{
public:
    // Equal bounds are widened by 0.001 upwards. The map is not owned and must outlive render.
    // A fixed interval of 0 places the labels automatically.
    ColorScaleImage(double min, double max, int decimals, bool greyed, double fixedInterval,
        const ColorMap *colorMap);

    // A 32-bit RGB image; a width of 0 or less takes automaticWidth.
    QImage render(int width, int height);
    // 1.5 times the wider of the bounds' texts in the application's font.
    int automaticWidth() const;

    void setContrastLabels(bool contrast) { m_contrastLabels = contrast; }
    void setShowLabels(bool show) { m_showLabels = show; }
    // The labels of the last render by value: the rectangles they were placed in.
    const std::map<double, QRect> &labels() const { return m_labels; }

private:
    void fillBar(QImage &image) const;
    void drawBorderAndLabels(QImage &image);
    void placeFixedLabels(int width, int height, int lineHeight);
    void placeAutomaticLabels(int width, int height, int lineHeight);
    QString valueText(double value) const;

    double m_min = 0.0;
    double m_max = 0.0;
    int m_decimals = 0;
    const ColorMap *m_colorMap = nullptr;
    bool m_contrastLabels = true;
    bool m_greyed = false;
    double m_fixedInterval = 0.0;
    bool m_showLabels = true;
    std::map<double, QRect> m_labels;
};

} // namespace Tvl::View

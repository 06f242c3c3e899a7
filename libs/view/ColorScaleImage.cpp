/*
 * Paints a colour map as a vertical bar and lays a frame and value labels over it. The render
 * method runs the steps in order: fillBar colours the rows, then drawBorderAndLabels strokes the
 * frame, lets one of the two placing methods fill m_labels and draws the texts that fit. Labels
 * have to come after the bar because their contrast colour is read from pixels already in the
 * image. The label map outlives the drawing and is readable until the next render clears it.
 */
#include "view/ColorScaleImage.h"

#include "math/ScalarMath.h"
#include "view/colormaps/ColorMap.h"
#include "widgets/colors/ColorHelpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace Tvl::View {

namespace {

// Also the colour that a greyed bar is blended with.
const QColor BorderGrey(128, 128, 128);

} // namespace

// With bounds 5 and 5 the scale runs from 5 to 5.001, which gives placeFixedLabels a range other
// than zero to divide by.
ColorScaleImage::ColorScaleImage(double min, double max, int decimals, bool greyed,
    double fixedInterval, const ColorMap *colorMap)
    : m_min(min)
    , m_max(min == max ? min + 0.001 : max)
    , m_decimals(decimals)
    , m_colorMap(colorMap)
    , m_greyed(greyed)
    , m_fixedInterval(fixedInterval)
{ }

// Both bounds are measured because the lower one can have the longer text, as with -1000 and 5.
int ColorScaleImage::automaticWidth() const
{
    const QFontMetrics metrics(QGuiApplication::font());
    const int widest = std::max(
        metrics.horizontalAdvance(valueText(m_min)), metrics.horizontalAdvance(valueText(m_max)));
    return static_cast<int>(1.5 * widest);
}

QImage ColorScaleImage::render(int width, int height)
{
    // Cleared ahead of the early return, so a blank image leaves no labels of an earlier render
    // behind.
    m_labels.clear();
    if (width <= 0)
        width = automaticWidth();
    // A height of 0 or less gives a null image, which the next check returns before a painter is
    // opened on it.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    if (!m_colorMap || !m_colorMap->hasStops() || image.isNull()) {
        image.fill(Qt::white);
        return image;
    }
    fillBar(image);
    if (m_showLabels)
        drawBorderAndLabels(image);
    return image;
}

void ColorScaleImage::fillBar(QImage &image) const
{
    const int height = image.height();
    const auto buffer = m_colorMap->createBuffer(height);
    // 64 bits keep the product of table size and row below from overflowing. With 256 entries and
    // height 101, row 0 reads entry 255, row 50 entry 127 and row 100 entry 0.
    const int64_t entries = static_cast<int64_t>(buffer->table.size());
    for (int y = 0; y < height; ++y) {
        // A one-pixel bar has no span to spread the table over; it counts as below the table.
        const int64_t index
            = height > 1 ? (entries - 1) * (height - 1 - y) / (height - 1) : int64_t(-1);
        QRgb rgb = index < 0 ? buffer->underflow
            : index >= entries ? buffer->overflow
                               : buffer->table[static_cast<size_t>(index)];
        if (m_greyed)
            rgb = Colors::blendColors(QColor(rgb), BorderGrey, 1.0, 1.0).rgb();
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The format wants 0xFF in the top byte, whatever alpha the map's colour carries.
        std::fill(line, line + image.width(), rgb | 0xFF000000u);
    }
}

void ColorScaleImage::drawBorderAndLabels(QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const QFont font = QGuiApplication::font();
    const int lineHeight = QFontMetrics(font).height();

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The pen is centred on the rectangle's edge, so about half of its 4 pixels falls outside the
    // image and is clipped.
    painter.setPen(QPen(BorderGrey, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(QRectF(0, 0, width - 1, height - 1));
    painter.setFont(font);

    // A non-positive or non-finite interval places the labels automatically, which ends.
    if (m_fixedInterval > 0.0 && std::isfinite(m_fixedInterval))
        placeFixedLabels(width, height, lineHeight);
    else
        placeAutomaticLabels(width, height, lineHeight);

    const QRect inside = image.rect();
    for (const auto &label : m_labels) {
        const QRect &rect = label.second;
        // A label that sticks out is not drawn but stays in m_labels.
        if (!inside.contains(rect))
            continue;
        const QColor textColor = m_contrastLabels
            ? Colors::contrastingTextColor(image.pixelColor(rect.center()))
            : QColor(Qt::white);
        painter.setPen(textColor);
        painter.drawText(rect, Qt::AlignCenter, valueText(label.first));
    }
}

void ColorScaleImage::placeFixedLabels(int width, int height, int lineHeight)
{
    double interval = m_fixedInterval;
    const double range = m_max - m_min;
    double pixels = interval / range * height;
    // Doubles the interval until a line of text fits: range 100, height 200 and interval 5 give 10
    // pixels, so a line height of 16 makes it 10 and 20 pixels. Zero would stay zero, hence the
    // first test.
    while (pixels != 0.0 && lineHeight > pixels) {
        interval *= 2.0;
        pixels = interval / range * height;
    }
    // Labels below the image are never drawn, so placing stops there.
    if (pixels > 0.0) {
        int count = 0;
        // The value is computed afresh from the count, so rounding errors do not add up from step
        // to step.
        for (double v = m_max; v > m_min; v = m_max - count * interval) {
            const int top = static_cast<int>(count * pixels);
            if (top >= height)
                break;
            m_labels[Math::roundToDecimals(v, m_decimals)] = QRect(0, top, width, lineHeight);
            ++count;
        }
    }
    const QRect bottom(0, height - lineHeight, width, lineHeight);
    m_labels[Math::roundToDecimals(m_min, m_decimals)] = bottom;
    // The label just above the bottom one goes when they overlap; two always stay.
    while (m_labels.size() > 2) {
        // The map sorts by value, so the entry after the first is the one just above the minimum.
        // With height 200 and line height 16 the bottom label starts at 184: a label at 189 goes,
        // one at 168 ends at 183 and stays.
        const auto secondLowest = std::next(m_labels.begin());
        if (!secondLowest->second.intersects(bottom))
            break;
        m_labels.erase(secondLowest);
    }
}

void ColorScaleImage::placeAutomaticLabels(int width, int height, int lineHeight)
{
    // Height 200 and line height 16 give n = 8 and a step of 23, so nine labels start at 0, 23 and
    // so on to 184.
    const int n = height / (2 * lineHeight) + 2;
    const double step = static_cast<double>(height - lineHeight) / n;
    for (int i = 0; i <= n; ++i) {
        const int top = static_cast<int>(i * step);
        double value = 0.0;
        // The end labels show the exact bounds, though their centres lie half a line inside the
        // bar; the others show the value at their centre row.
        if (i == 0) {
            value = m_max;
        } else if (i == n) {
            value = m_min;
        } else {
            const int centre = (top + top + lineHeight - 1) / 2;
            value = Math::interpolateLinear(0.0, height, m_max, m_min, centre, false);
        }
        // Keys are not rounded here, unlike in placeFixedLabels; valueText rounds when the text is
        // drawn.
        m_labels[value] = QRect(0, top, width, lineHeight);
    }
}

QString ColorScaleImage::valueText(double value) const
{
    return QString::number(value, 'f', m_decimals);
}

} // namespace Tvl::View

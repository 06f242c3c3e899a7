#include "view/colormaps/ColorMapBuffer.h"

#include "view/colormaps/ColorMap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace Tvl::View {

namespace {

int blendChannel(int a, int b, double t)
{
    const double v = a * (1.0 - t) + b * t;
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

QRgb blendColors(const QColor &a, const QColor &b, double t)
{
    return qRgba(blendChannel(a.red(), b.red(), t), blendChannel(a.green(), b.green(), t),
        blendChannel(a.blue(), b.blue(), t), blendChannel(a.alpha(), b.alpha(), t));
}

} // namespace

ColorMapBuffer::ColorMapBuffer()
    : underflow(QColor(Qt::blue).rgba()), overflow(QColor(Qt::red).rgba())
{
}

ColorMapBuffer::ColorMapBuffer(const ColorMap &map, int size)
    : underflow(map.underflowColor().rgba()), overflow(map.overflowColor().rgba())
{
    if (size <= 0)
        return;
    table.resize(static_cast<size_t>(size));
    const QMap<double, QColor> g = map.gradientStops();
    // Stops that all share one value normalise to keys a few units in the last place apart.
    const bool degenerate = g.size() > 1 && !(g.lastKey() - g.firstKey() > DBL_EPSILON);
    if (g.isEmpty()) {
        std::fill(table.begin(), table.end(), 0xFF000000u);
    } else if (g.size() == 1 || degenerate) {
        std::fill(table.begin(), table.end(), g.last().rgba());
    } else if (size == 1) {
        table[0] = g.first().rgba();
    } else {
        const double step = 1.0 / (size - 1);
        for (int i = 0; i < size; ++i) {
            const double c = i * step;
            auto it = g.lowerBound(c);
            if (it == g.begin()) {
                table[i] = it.value().rgba();
            } else if (it == g.end()) {
                table[i] = g.last().rgba();
            } else {
                auto prev = it - 1;
                const double t = (c - prev.key()) / (it.key() - prev.key());
                table[i] = blendColors(prev.value(), it.value(), t);
            }
        }
    }
    if (map.isInverted())
        std::reverse(table.begin(), table.end());
}

void ColorMapBuffer::lookup(const float *values, int count, double min, double max, QRgb *out) const
{
    const int n = static_cast<int>(table.size());
    if (count <= 0)
        return;
    if (n == 0 || std::isnan(min) || std::isnan(max)) {
        std::fill(out, out + count, 0u);
        return;
    }
    if (max == min) {
        for (int i = 0; i < count; ++i)
            out[i] = (values[i] == FLT_MAX || std::isnan(values[i])) ? 0u : table[0];
        return;
    }
    const double k = (n - 1) / (max - min);
    for (int i = 0; i < count; ++i) {
        const float v = values[i];
        const double scaled = std::trunc((v - min) * k);
        if (v == FLT_MAX || !std::isfinite(scaled)) {
            out[i] = 0;
            continue;
        }
        double index = std::fmod(scaled, static_cast<double>(n));
        if (index < 0)
            index += n;
        out[i] = table[std::min(static_cast<int>(index), n - 1)];
    }
}

QImage ColorMapBuffer::image(int width, int height) const
{
    if (width <= 0 || height <= 0)
        return QImage();
    QImage img(width, height, QImage::Format_ARGB32);
    if (img.isNull())
        return img;
    const std::vector<float> values = linearValues(0.0, 1.0, width);
    auto *first = reinterpret_cast<QRgb *>(img.scanLine(0));
    lookup(values.data(), width, 0.0, 1.0, first);
    const auto bytes = static_cast<size_t>(img.bytesPerLine());
    for (int y = 1; y < height; ++y)
        std::memcpy(img.scanLine(y), first, bytes);
    return img;
}

std::vector<float> ColorMapBuffer::linearValues(double from, double to, int count) const
{
    const int n = static_cast<int>(table.size());
    const double step = n < 2 ? 0.0 : (to - from) / (n - 1);
    const int m = count > 0 ? count : n;
    std::vector<float> values(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i)
        values[i] = static_cast<float>(from + i * step);
    return values;
}

} // namespace Tvl::View

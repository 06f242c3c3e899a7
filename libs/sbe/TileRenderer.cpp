#include "sbe/TileRenderer.h"

#include "math/ScalarMath.h"
#include "view/colormaps/ColorMapBuffer.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace Tvl::Sbe {

namespace {

QColor highestStopColor(const View::ColorMap &map)
{
    if (map.stops.empty())
        return map.overflowColor();
    const auto top = std::max_element(map.stops.begin(), map.stops.end(),
        [](const View::ColorStop &a, const View::ColorStop &b) { return a.value < b.value; });
    return top->color;
}

} // namespace

TileRenderer::TileRenderer(const TraceChannel &channel, const sChannelVP &settings,
    const QColor &background, int xAxisMode)
    : m_channel(channel)
    , m_settings(settings)
    , m_background(background)
    , m_xAxisMode(xAxisMode)
{
    m_settings.mappingGradient.setUnderflowColor(Qt::transparent);
    m_settings.mappingGradient.setOverflowColor(highestStopColor(m_settings.mappingGradient));
    m_table = m_settings.mappingGradient.createBuffer();
}

std::vector<std::shared_ptr<TileDef>> TileRenderer::buildTiles(
    int maxWidth, int startIndex, int endIndex) const
{
    std::vector<std::shared_ptr<TileDef>> tiles;
    const int count = int(m_channel.traces.size());
    const int start = startIndex == -1 ? 0 : startIndex;
    const int end = endIndex == -1 ? count - 1 : endIndex;
    if (start < 0 || end > count - 1 || end - start + 1 < 2)
        return tiles;
    const double c = m_channel.soundVelocity;
    const auto x = [&](int i) { return m_channel.traces[size_t(i)].xPosition(m_xAxisMode); };
    double prev = x(start) - std::abs(x(start + 1) - x(start));
    for (int i = start; i <= end; ++i) {
        const TraceRecord &record = m_channel.traces[size_t(i)];
        const double f = x(i);
        if (record.trace) {
            const bool lastOfBuffer = i == count - 1;
            const double left = (prev + f) / 2.0;
            const double right = lastOfBuffer ? f : (f + x(i + 1)) / 2.0;
            const auto [lo, hi] = record.verticalExtent(c);
            TileElement element {&record, Math::Rect2D(left, hi, right, lo)};
            TileDef *tile = tiles.empty() ? nullptr : tiles.back().get();
            if (tile) {
                const double u = std::abs(f - prev);
                if (u < tile->minSpacing)
                    tile->minSpacing = std::max(u, 0.01);
            }
            const bool joins = tile && tile->widthInPixels() <= maxWidth
                && std::abs(record.firstSampleOffset(c)
                       - tile->elements.back().trace->firstSampleOffset(c))
                    <= 0.5;
            if (!joins && !lastOfBuffer) {
                // Tiles overlap by one trace so that neighbouring images meet.
                if (tile) {
                    tile->elements.push_back(element);
                    tile->lastIndex = i;
                    tile->zMin = std::min(tile->zMin, lo);
                    tile->zMax = std::max(tile->zMax, hi);
                }
                tiles.push_back(std::make_shared<TileDef>());
                tile = tiles.back().get();
            }
            if (tile) {
                tile->lastIndex = i;
                if (tile->elements.empty()) {
                    tile->firstIndex = i;
                    tile->zMin = lo;
                    tile->zMax = hi;
                } else {
                    tile->zMin = std::min(tile->zMin, lo);
                    tile->zMax = std::max(tile->zMax, hi);
                }
                tile->elements.push_back(element);
            }
        }
        prev = f;
    }
    for (const auto &tile : tiles) {
        for (size_t k = 0; k + 1 < tile->elements.size(); ++k)
            tile->elements[k].rect.right = tile->elements[k + 1].trace->xPosition(m_xAxisMode);
        tile->channelId = m_channel.systemId;
    }
    return tiles;
}

bool TileRenderer::renderTile(
    QImage &image, const TileDef &tile, double minValue, double maxValue) const
{
    // Wide gaps between traces would make the width unbounded; the image is capped instead.
    const int w = std::min(tile.widthInPixels(), maxImageWidth);
    if (w <= 0)
        return false;
    const int h = std::min(tile.heightInPixels(), maxImageHeight);
    if (h <= 0)
        return false;
    if (image.isNull() || image.width() != w || image.height() != h) {
        QImage made(w, h, QImage::Format_ARGB32_Premultiplied);
        if (made.isNull())
            return false;
        image = std::move(made);
    }
    image.fill(m_background);

    // Column 0 is the smaller x, where the tile's image is placed, whichever way the axis runs.
    const double xLeft = std::min(tile.elements.front().rect.left, tile.elements.back().rect.right);
    const double xRight = std::max(tile.elements.front().rect.left, tile.elements.back().rect.right);
    double lo = minValue + m_settings.mappingStart * 0.01 * (maxValue - minValue);
    double hi = minValue + m_settings.mappingEnd * 0.01 * (maxValue - minValue);
    if (lo > hi)
        std::swap(lo, hi);
    const int n = int(m_table->table.size());
    const QRgb under = qPremultiply(m_table->underflow);
    const QRgb over = qPremultiply(m_table->overflow);
    const auto colourOf = [&](float v) -> QRgb {
        const double index = (n - 1) * (double(v) - lo) / (hi - lo);
        // Test before the cast: an index that is not finite has no int.
        if (!std::isfinite(index) || index < 0.0)
            return under;
        if (index >= double(n))
            return over;
        return qPremultiply(m_table->table[size_t(index)]);
    };

    for (const TileElement &element : tile.elements) {
        const int samples = element.trace->sampleCount();
        const float *values = element.trace->samples();
        if (samples <= 0 || !values)
            continue;
        const double colLeft = Math::interpolateLinear(xLeft, xRight, 0.0, w - 1, element.rect.left, false);
        const double colRight
            = Math::interpolateLinear(xLeft, xRight, 0.0, w - 1, element.rect.right, false);
        const double top = Math::interpolateLinear(tile.zMax, tile.zMin, 0.0, h - 1, element.rect.top, false);
        const double bottom
            = Math::interpolateLinear(tile.zMax, tile.zMin, 0.0, h - 1, element.rect.bottom, false);
        const double step = (bottom - top + 1.0) / samples;
        const int c0 = std::max(0, int(std::min(colLeft, colRight)));
        const int c1 = std::min(w - 1, int(std::max(colLeft, colRight)));
        int r = int(top);
        for (int j = 0; j < samples; ++j) {
            const int e = int(top + j * step);
            if (e >= h)
                continue;
            const QRgb colour = colourOf(values[j]);
            for (int row = std::max(r + 1, 0); row <= e; ++row) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
                for (int col = c0; col <= c1; ++col)
                    line[col] = colour;
            }
            r = e;
        }
    }
    return true;
}

} // namespace Tvl::Sbe

#pragma once

#include <QImage>
#include <QRgb>

#include <memory>
#include <vector>

namespace Tvl::View {

class ColorMap;

// A colour map sampled into a table of packed colours, with its out-of-range colours.
// Built once and only read afterwards, so holders in other threads may share it.
class ColorMapBuffer
{
public:
    ColorMapBuffer();
    // A size below 0 gives an empty table.
    ColorMapBuffer(const ColorMap &map, int size);

    // Maps each value over [min, max] onto the table, wrapping outside it. The largest
    // float, non-finite values, NaN bounds and an empty table give transparent; equal bounds
    // give entry 0.
    void lookup(const float *values, int count, double min, double max, QRgb *out) const;
    // The table left to right over 0 to 1; null for a width or height below 1.
    QImage image(int width, int height) const;
    // from + i * step, step spanning the table; count values, or one per entry.
    std::vector<float> linearValues(double from, double to, int count = -1) const;

    QRgb underflow;
    QRgb overflow;
    std::vector<QRgb> table;
};

using ColorMapBuffer_Ptr = std::shared_ptr<const ColorMapBuffer>;

} // namespace Tvl::View

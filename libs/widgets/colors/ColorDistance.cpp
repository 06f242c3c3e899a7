#include "widgets/colors/ColorDistance.h"

namespace Tvl::Colors {

namespace {

int component(const QColor &color, int (QColor::*part)() const)
{
    return color.isValid() ? (color.toRgb().*part)() : 0;
}

} // namespace

double colorDistance(const QColor &a, const QColor &b)
{
    const double dr = 0.3 * (component(b, &QColor::red) - component(a, &QColor::red));
    const double dg = 0.59 * (component(b, &QColor::green) - component(a, &QColor::green));
    const double db = 0.11 * (component(b, &QColor::blue) - component(a, &QColor::blue));
    return dr * dr + dg * dg + db * db;
}

bool isColorTooClose(const QColor &first, const QColor &second)
{
    return colorDistance(first, second) < 300.0;
}

} // namespace Tvl::Colors

#include "widgets/colors/ColorHelpers.h"

#include "math/ScalarMath.h"
#include "widgets/colors/NamedColors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Tvl::Colors {

QColor invertedColor(const QColor &color)
{
    if (isMidGrey(color))
        return QColor(Qt::black);
    const QColor rgb = color.toRgb();
    return QColor(255 - rgb.red(), 255 - rgb.green(), 255 - rgb.blue());
}

QColor contrastingTextColor(const QColor &color)
{
    return contrastsWithBlack(color) ? QColor(Qt::black) : QColor(Qt::white);
}

bool contrastsWithBlack(const QColor &color)
{
    return hasContrast(color, QColor(Qt::black), 0.8);
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * rgb.redF() + 0.7152 * rgb.greenF() + 0.0722 * rgb.blueF();
}

QColor blendColors(const QColor &first, const QColor &second, double firstWeight,
    double secondWeight)
{
    if (firstWeight == 0.0 && secondWeight == 0.0)
        return first;
    const double t = secondWeight / (firstWeight + secondWeight);
    const QColor a = first.toRgb();
    const QColor b = second.toRgb();
    const auto mix = [t](int x, int y) {
        return int(std::min(255.0, x * (1.0 - t) + y * t));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
        mix(a.alpha(), b.alpha()));
}

bool isSimilarHue(const QColor &first, const QColor &second)
{
    const double difference =
        Math::headingDifference(double(first.toHsv().hue()), double(second.toHsv().hue()));
    return std::fabs(difference) < 35.0;
}

bool hasContrast(const QColor &first, const QColor &second, double threshold)
{
    const double t = std::clamp(threshold, 0.1, 1.0);
    const QColor a = first.toRgb();
    const QColor b = second.toRgb();
    const int brightnessA = (299 * a.red() + 587 * a.green() + 114 * a.blue()) / 1000;
    const double brightnessB = (299.0 * b.red() + 587.0 * b.green() + 114.0 * b.blue()) / 1000.0;
    const int difference = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
        + std::abs(a.blue() - b.blue());
    return std::fabs(brightnessA - brightnessB) > 125.0 * t && difference > 400.0 * t;
}

} // namespace Tvl::Colors

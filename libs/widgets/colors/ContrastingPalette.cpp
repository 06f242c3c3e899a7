#include "widgets/colors/ContrastingPalette.h"

#include "widgets/colors/ColorHelpers.h"

namespace Tvl::Colors {

namespace {

std::vector<QColor> candidates(bool brightOnly)
{
    static const int hues[] = { 115, 180, 220, 60, 280, 35 };
    const std::vector<int> saturations
        = brightOnly ? std::vector<int> { 255 } : std::vector<int> { 90, 145, 200, 255 };
    const std::vector<int> values
        = brightOnly ? std::vector<int> { 255 } : std::vector<int> { 160, 255 };
    std::vector<QColor> result;
    for (int s : saturations) {
        for (int v : values)
            for (int h : hues)
                result.push_back(QColor::fromHsv(h, s, v, 255));
        if (s != 255 && !brightOnly)
            result.emplace_back(s, s, s);
    }
    return result;
}

} // namespace

std::vector<QColor> contrastingPalette(const QColor &background, bool brightOnly)
{
    const std::vector<QColor> all = candidates(brightOnly);
    std::vector<QColor> result = all;
    if (result.size() <= 50)
        return result;
    for (double t = 0.40; t <= 1.0; t += 0.05) {
        result.clear();
        for (const QColor &color : all)
            if (hasContrast(background, color, t))
                result.push_back(color);
        if (result.size() < 51)
            break;
    }
    return result;
}

} // namespace Tvl::Colors

#include "view/colormaps/ColorStopList.h"

#include <algorithm>
#include <limits>

namespace Tvl::View {

void ColorStopList::addStop(double value, const QColor &color, bool blendToNext)
{
    if (!contains(value, color))
        push_back(ColorStop(value, color, blendToNext));
}

bool ColorStopList::contains(double value, const QColor &color) const
{
    return std::any_of(begin(), end(),
        [&](const ColorStop &s) { return s.value == value && s.color == color; });
}

bool ColorStopList::hasValue(double value) const
{
    return std::any_of(begin(), end(), [&](const ColorStop &s) { return s.value == value; });
}

std::pair<double, double> ColorStopList::valueRange() const
{
    double lo = std::numeric_limits<double>::max();
    double hi = -lo;
    for (const ColorStop &s : *this) {
        lo = std::min(lo, s.value);
        hi = std::max(hi, s.value);
    }
    return {lo, hi};
}

std::pair<QColor, QColor> ColorStopList::colorsAtRangeEnds() const
{
    if (empty())
        return {QColor(Qt::transparent), QColor(Qt::transparent)};
    const ColorStop *low = &front();
    const ColorStop *high = &front();
    for (const ColorStop &s : *this) {
        if (s.value < low->value)
            low = &s;
        if (s.value > high->value)
            high = &s;
    }
    return {low->color, high->color};
}

void ColorStopList::sortAscending()
{
    std::stable_sort(begin(), end(),
        [](const ColorStop &a, const ColorStop &b) { return a.value < b.value; });
}

void ColorStopList::sortDescending()
{
    std::stable_sort(begin(), end(),
        [](const ColorStop &a, const ColorStop &b) { return a.value > b.value; });
}

void ColorStopList::invert(bool reverseValues)
{
    std::vector<double> values;
    values.reserve(size());
    for (const ColorStop &s : *this)
        values.push_back(s.value);
    std::reverse(begin(), end());
    if (!reverseValues) {
        for (size_t i = 0; i < size(); ++i)
            (*this)[i].value = values[i];
    }
}

void ColorStopList::setAllBlend(bool blend)
{
    for (ColorStop &s : *this)
        s.blendToNext = blend;
}

bool ColorStopList::isMostlyBlended() const
{
    const auto blending = std::count_if(begin(), end(), [](const ColorStop &s) { return s.blendToNext; });
    return blending > static_cast<long>(size() / 2);
}

QList<ColorSegment> ColorStopList::toSegments() const
{
    QList<ColorSegment> segments;
    if (size() < 2)
        return segments;
    ColorStopList sorted = *this;
    sorted.sortDescending();
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        const ColorStop &upper = sorted[i];
        const ColorStop &lower = sorted[i + 1];
        ColorSegment seg;
        seg.fromValue = lower.value;
        seg.toValue = upper.value;
        seg.toColor = upper.color;
        seg.fromColor = upper.blendToNext ? lower.color : upper.color;
        segments.append(seg);
    }
    std::stable_sort(segments.begin(), segments.end(),
        [](const ColorSegment &a, const ColorSegment &b) { return a.fromValue < b.fromValue; });
    return segments;
}

void ColorStopList::fromSegments(const QList<ColorSegment> &segments)
{
    clear();
    if (segments.isEmpty())
        return;
    QList<ColorSegment> sorted = segments;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const ColorSegment &a, const ColorSegment &b) { return a.fromValue > b.fromValue; });
    for (const ColorSegment &seg : sorted)
        addStop(seg.toValue, seg.toColor, seg.fromColor != seg.toColor);
    const ColorSegment &lowest = sorted.last();
    addStop(lowest.fromValue, lowest.fromColor, lowest.fromColor != lowest.toColor);
}

} // namespace Tvl::View

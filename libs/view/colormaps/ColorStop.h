#pragma once

#include <QColor>

namespace Tvl::View {

// One stop of a colour map: a value, its colour and whether the band below it blends.
struct ColorStop
{
    ColorStop() = default;
    ColorStop(double stopValue, const QColor &stopColor, bool blend)
        : color(stopColor), blendToNext(blend), value(stopValue)
    {
    }

    bool operator==(const ColorStop &other) const
    {
        return color == other.color && blendToNext == other.blendToNext && value == other.value;
    }
    bool operator!=(const ColorStop &other) const { return !(*this == other); }

    void reset() { *this = ColorStop(); }

    QColor color = Qt::yellow;
    bool blendToNext = false;
    double value = 0.0;
};

// The unit of the colour-map file: one band from its lower to its upper end.
struct ColorSegment
{
    double fromValue = 0.0;
    QColor fromColor;
    double toValue = 0.0;
    QColor toColor;
};

} // namespace Tvl::View

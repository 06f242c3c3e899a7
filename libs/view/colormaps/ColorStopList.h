#pragma once

#include "view/colormaps/ColorStop.h"

#include <QList>

#include <utility>
#include <vector>

namespace Tvl::View {

// The stops of a colour map in insertion order; operations that need order sort.
class ColorStopList : public std::vector<ColorStop>
{
public:
    // Appends unless a stop of exactly this value and colour exists.
    void addStop(double value, const QColor &color, bool blendToNext);
    bool contains(double value, const QColor &color) const;
    bool hasValue(double value) const;

    // (lowest, highest); (largest double, its negative) when empty.
    std::pair<double, double> valueRange() const;
    // Colours of the lowest and the highest stop; the earlier stop wins among equal values.
    std::pair<QColor, QColor> colorsAtRangeEnds() const;

    void sortAscending();
    void sortDescending();
    // Reverses the order; without reverseValues every position keeps its value, so only
    // colours and blend flags are mirrored.
    void invert(bool reverseValues);

    void setAllBlend(bool blend);
    bool isMostlyBlended() const;

    // Bands by rising lower end; empty with fewer than two stops.
    QList<ColorSegment> toSegments() const;
    void fromSegments(const QList<ColorSegment> &segments);
};

} // namespace Tvl::View

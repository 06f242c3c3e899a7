#pragma once

#include "sbe/sChannelVP.h"

#include <QColor>
#include <QVariantMap>

#include <vector>

namespace Tvl::View {
class ColorMapCollection;
}

namespace Tvl::Sbe {

// How single-beam traces are drawn: one entry per channel, colours, fix marks, the grid
// reference line and the horizontal position method.
struct SbeViewSettings
{
    SbeViewSettings();

    std::vector<sChannelVP> channels;
    bool ShowRejectedPoints = false;
    QColor BackgroundColor = Qt::white;
    QColor DigitizeChannelColor = Qt::blue;
    bool ShowFixMarks = true;
    QColor FixMarksColor = Qt::black;
    bool ShowGridReference = false;
    QColor GridReferenceColor = Qt::yellow;
    int GridReferenceLineType = 1;
    int GridReferencePenWidth = 2;
    // 0 x0, 1 x1, 2 ping time.
    int DolMethod = 1;

    // Answers the number of channel entries written.
    int toVariantMap(QVariantMap &map) const;
    // Resets first; false for an empty map. At most two channels are read.
    bool fromVariantMap(const QVariantMap &map, const View::ColorMapCollection &colorMaps);

    bool operator==(const SbeViewSettings &other) const;
    bool operator!=(const SbeViewSettings &other) const { return !(*this == other); }
};

} // namespace Tvl::Sbe

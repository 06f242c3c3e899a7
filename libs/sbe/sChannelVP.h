#pragma once

#include "view/colormaps/ColorMap.h"

#include <QColor>

namespace Tvl::Sbe {

// How one single-beam channel is drawn: its bathymetry line, its transducer mark and its
// echogram with the colour range in percent of the channel's amplitudes.
struct sChannelVP
{
    int systemId = 0;
    bool showTransducer = true;
    bool showBathy = true;
    bool showTrace = true;
    QColor bathyColor = Qt::blue;
    QColor transducerColor = Qt::green;
    int penWidth = 3;
    // Percent; 0 is opaque.
    int transparency = 0;
    int mappingMode = 0;
    double mappingStart = 1.0;
    double mappingEnd = 100.0;
    View::ColorMap mappingGradient;

    bool operator==(const sChannelVP &other) const
    {
        return systemId == other.systemId && showTransducer == other.showTransducer
            && showBathy == other.showBathy && showTrace == other.showTrace
            && bathyColor == other.bathyColor && transducerColor == other.transducerColor
            && penWidth == other.penWidth && transparency == other.transparency
            && mappingMode == other.mappingMode && mappingStart == other.mappingStart
            && mappingEnd == other.mappingEnd && mappingGradient == other.mappingGradient;
    }
    bool operator!=(const sChannelVP &other) const { return !(*this == other); }
};

} // namespace Tvl::Sbe

#pragma once

#include <QColor>

namespace Display {

// A straight cable between two offset locations.
struct sProfileCable
{
    int type = 1;
    QColor lineColor = Qt::black;
    // Stored and compared, not drawn.
    QColor fillColor = Qt::black;
    int lineWidth = 1;
    int fromLocationId = 0;
    int toLocationId = 0;

    bool operator==(const sProfileCable &o) const
    {
        return type == o.type && lineColor == o.lineColor && fillColor == o.fillColor
            && lineWidth == o.lineWidth && fromLocationId == o.fromLocationId
            && toLocationId == o.toLocationId;
    }
    bool operator!=(const sProfileCable &o) const { return !(*this == o); }
};

} // namespace Display

#pragma once

#include <QColor>

namespace Display {

// A labelled measurement between two points of the section.
struct sProfileMeas
{
    // End types.
    enum EndType
    {
        Location = 1,
        DigPoint = 2,
        Layer = 3,
        ClosestPoint = 4
    };

    QColor lineColor = Qt::black;
    QColor labelColor = Qt::white;
    // Stored and compared, not used in drawing.
    QColor textColor = Qt::black;
    int lineWidth = 2;
    int fontSize = 12;
    double offsetHor = 0.0;
    double offsetVer = 0.0;
    int fromType = Location;
    int fromId = 0;
    int toType = Layer;
    int toId = 0;

    bool operator==(const sProfileMeas &o) const
    {
        return lineColor == o.lineColor && labelColor == o.labelColor && textColor == o.textColor
            && lineWidth == o.lineWidth && fontSize == o.fontSize && offsetHor == o.offsetHor
            && offsetVer == o.offsetVer && fromType == o.fromType && fromId == o.fromId
            && toType == o.toType && toId == o.toId;
    }
    bool operator!=(const sProfileMeas &o) const { return !(*this == o); }
};

} // namespace Display

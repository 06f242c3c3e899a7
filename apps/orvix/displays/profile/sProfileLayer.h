#pragma once

#include <QColor>

namespace Display {

// One horizon of the profile display: a grid layer, the safety line or the water line.
struct sProfileLayer
{
    enum Type
    {
        GridLayer = 0,
        SafetyLine = 3,
        WaterLine = 4
    };

    int type = GridLayer;
    int sourceIndex = 0;
    QColor lineColor = QColor(0, 0, 255);
    QColor fillColor = QColor(0, 0, 255);
    int lineWidth = 1;
    double manualRef = 0.0;
    // A Qt brush style.
    int fillPattern = 1;

    bool operator==(const sProfileLayer &o) const
    {
        return type == o.type && sourceIndex == o.sourceIndex && lineColor == o.lineColor
            && fillColor == o.fillColor && lineWidth == o.lineWidth && manualRef == o.manualRef
            && fillPattern == o.fillPattern;
    }
    bool operator!=(const sProfileLayer &o) const { return !(*this == o); }
};

} // namespace Display

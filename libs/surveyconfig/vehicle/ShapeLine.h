#pragma once

#include "math/PolyLine3D.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {

// Views an outline line is drawn in; 16 and 32 are the far sides of aft and
// starboard.
enum eShapeView : int32_t
{
    ShapeViewTop = 1,
    ShapeViewAft = 2,
    ShapeViewStarboard = 4,
    ShapeViewFore = 16,
    ShapeViewPort = 32
};

// One polyline of a vehicle outline; vertices are Forward, Starboard, Down.
struct ShapeLine
{
    static QColor defaultFillColor() { return QColor(253, 131, 49, 100); }

    QColor lineColor = QColor(Qt::black);
    int32_t lineThickness = 2;
    QColor fillColor = defaultFillColor();
    bool usedForDredgeModel = false;
    QString shapeGroup = QStringLiteral("Default");
    int32_t viewPoint = ShapeViewTop;
    Math::PolyLine3D vertices;

    // The line as seen in its view, (x, y, 0); empty for views other than
    // top, aft and starboard.
    Math::PolyLine3D getViewPolyline() const;

    // Colours, thickness and vertices within 0.0001; group, view and the
    // dredge-model flag take no part.
    bool operator==(const ShapeLine &other) const;
    bool operator!=(const ShapeLine &other) const { return !(*this == other); }
};

} // namespace Tvl::SurveyConfig

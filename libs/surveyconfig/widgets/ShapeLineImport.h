#pragma once

#include "surveyconfig/vehicle/ShapeLine.h"

namespace Tvl::SurveyConfigWidgets {

// The side a drawing was made from, as the outline editor's import asks it.
enum class DrawingView
{
    Top,
    Port,
    Starboard,
    Aft,
    Front
};

// A default shape line of the group from a drawn polyline (X, Y, Z of the drawing): its
// vertices in the vehicle frame and the view the line belongs to.
SurveyConfig::ShapeLine shapeLineFromDrawing(
    const Math::PolyLine3D &drawing, DrawingView view, const QString &group);

} // namespace Tvl::SurveyConfigWidgets

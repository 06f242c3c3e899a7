/*
 * Turns an outline line from vehicle axes into flat drawing coordinates and compares lines by
 * their look.
 */
#include "surveyconfig/vehicle/ShapeLine.h"

namespace Tvl::SurveyConfig {

Math::PolyLine3D ShapeLine::getViewPolyline() const
{
    Math::PolyLine3D view;
    for (const Math::Point3D &p : vertices.points()) {
        // p.x forward, p.y starboard, p.z down
        switch (viewPoint) {
        case ShapeViewTop:
            view.addPoint(Math::Point3D(p.y, p.x, 0.0));
            break;
        case ShapeViewAft:
            // Down is positive in the vertices but up in the drawing, so the sign flips: 2
            // starboard and 3 down becomes (2, -3).
            view.addPoint(Math::Point3D(p.y, -p.z, 0.0));
            break;
        case ShapeViewStarboard:
            view.addPoint(Math::Point3D(p.x, -p.z, 0.0));
            break;
        default:
            return Math::PolyLine3D();
        }
    }
    return view;
}

bool ShapeLine::operator==(const ShapeLine &other) const
{
    return lineColor == other.lineColor && lineThickness == other.lineThickness
        && fillColor == other.fillColor && vertices.fuzzyEquals(other.vertices, 0.0001);
}

} // namespace Tvl::SurveyConfig

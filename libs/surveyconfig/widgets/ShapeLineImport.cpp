/*
 * Turns a flat drawing of one side of the vehicle into a shape line, choosing the line's view from
 * the drawing's side and converting each point to the vehicle frame by swapping and negating axes.
 */
#include "surveyconfig/widgets/ShapeLineImport.h"

namespace Tvl::SurveyConfigWidgets {

SurveyConfig::ShapeLine shapeLineFromDrawing(
    const Math::PolyLine3D &drawing, DrawingView view, const QString &group)
{
    SurveyConfig::ShapeLine line;
    line.shapeGroup = group;
    switch (view) {
    case DrawingView::Top:
        line.viewPoint = SurveyConfig::ShapeViewTop;
        break;
    // Opposite sides share one view; the mirroring is undone in the vertices below.
    case DrawingView::Port:
    case DrawingView::Starboard:
        line.viewPoint = SurveyConfig::ShapeViewStarboard;
        break;
    case DrawingView::Aft:
    case DrawingView::Front:
        line.viewPoint = SurveyConfig::ShapeViewAft;
        break;
    }
    for (uint32_t i = 0; i < drawing.count(); ++i) {
        const Math::Point3D &p = drawing.at(i);
        // (forward, starboard, down) of a drawing point seen from that side.
        switch (view) {
        case DrawingView::Top:
            line.vertices.addPoint(Math::Point3D(p.y, p.x, -p.z));
            break;
        // Seen from port the bow is on the left, so forward is minus X, and the drawing's Y points
        // up, so down is minus Y: (4, 2, 0) becomes (-4, 0, -2).
        case DrawingView::Port:
            line.vertices.addPoint(Math::Point3D(-p.x, p.z, -p.y));
            break;
        case DrawingView::Starboard:
            line.vertices.addPoint(Math::Point3D(p.x, p.z, -p.y));
            break;
        case DrawingView::Aft:
            line.vertices.addPoint(Math::Point3D(p.z, p.x, -p.y));
            break;
        // Facing the bow, the vehicle's starboard side is on the viewer's left, hence minus X.
        case DrawingView::Front:
            line.vertices.addPoint(Math::Point3D(p.z, -p.x, -p.y));
            break;
        }
    }
    return line;
}

} // namespace Tvl::SurveyConfigWidgets

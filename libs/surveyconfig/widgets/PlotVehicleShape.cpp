/*
 * Redraws the whole plot on each call: it clears the old contents, sets up the axes, draws the
 * outline lines that pass the view and selection filters, then adds a marker and a name for each
 * offset location. Vehicle coordinates are forward, starboard and down, and the two helpers turn
 * them into horizontal and vertical plot coordinates. The last step either zooms to the contents
 * or repaints at the current axis ranges.
 */
#include "surveyconfig/widgets/PlotVehicleShape.h"

#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/vehicle/ShapeLine.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "view/QCPCurveEx.h"
#include "view/View2D.h"

namespace Tvl::SurveyConfigWidgets {

namespace {

// Shares the view parameter with the ShapeView values, so it must differ from each of them.
constexpr int allInPlan = 8;

// (horizontal, vertical) of a vertex in the drawn view.
QPointF viewPoint(const SurveyConfig::ShapeLine &line, const Math::Point3D &vertex, int view)
{
    if (view == allInPlan) {
        // The plan has no height, so lines of the side views collapse onto an axis: an aft vertex
        // 2 to starboard and 1 down lands at (2, 0), a starboard vertex 5 forward at (0, 5).
        switch (line.viewPoint) {
        case SurveyConfig::ShapeViewAft:
            return QPointF(vertex.y, 0.0);
        case SurveyConfig::ShapeViewStarboard:
            return QPointF(0.0, vertex.x);
        default:
            return QPointF(vertex.y, vertex.x);
        }
    }
    return QPointF();
}

// The plot's vertical axis points up while offsets count downwards, hence the negation: an offset
// 3 down is drawn at -3. The plan view and allInPlan both take the default case.
QPointF offsetPoint(const SurveyConfig::OffsetLocation &offset, int view)
{
    switch (view) {
    case SurveyConfig::ShapeViewAft:
        return QPointF(offset.getStarboard(), -offset.getDown());
    case SurveyConfig::ShapeViewStarboard:
        return QPointF(offset.getForward(), -offset.getDown());
    default:
        return QPointF(offset.getStarboard(), offset.getForward());
    }
}

} // namespace

void plotVehicleShape(const SurveyConfig::Vehicle &vehicle, int view, const QString &group,
    View::View2D *plot, bool zoomAll, bool showVertices, bool onlySelected, int selectedIndex)
{
    if (plot == nullptr)
        return;
    plot->setInteractionMode(0, 0);
    // Plottables and items belong to the plot, and clearing deletes them, so pointers to curves or
    // labels of an earlier call must not be kept.
    plot->clearPlottables();
    plot->clearItems();
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot->setBackground(Qt::white);
    plot->xAxis2->setVisible(true);
    plot->xAxis2->setTickLabels(false);
    plot->yAxis2->setVisible(true);
    plot->yAxis2->setTickLabels(false);
    plot->xAxis->setNumberPrecision(2);
    plot->yAxis->setNumberPrecision(2);

    const std::vector<const SurveyConfig::ShapeLine *> lines = vehicle.getShape().getLines(group);
    // From the last to the first, so the first line lies on top.
    for (int index = int(lines.size()) - 1; index >= 0; --index) {
        const SurveyConfig::ShapeLine &line = *lines[size_t(index)];
        if (line.viewPoint != view && view != allInPlan)
            continue;
        // The index counts positions in the unfiltered list of the group, so lines skipped for
        // their view still count towards selectedIndex.
        if (onlySelected && index != selectedIndex)
            continue;
        QVector<QPointF> points;
        if (view == allInPlan) {
            for (uint32_t i = 0; i < line.vertices.count(); ++i)
                points << viewPoint(line, line.vertices.at(i), view);
        } else {
            // The line projects itself here, giving horizontal and vertical as x and y; viewPoint
            // covers the plan with all lines.
            const Math::PolyLine3D shown = line.getViewPolyline();
            for (uint32_t i = 0; i < shown.count(); ++i)
                points << QPointF(shown.at(i).x, shown.at(i).y);
        }
        if (points.isEmpty())
            continue;
        auto *curve = new QCPCurveEx(plot->xAxis, plot->yAxis);
        curve->setData(&points, true);
        const bool selected = index == selectedIndex;
        QPen pen(line.lineColor, line.lineThickness, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        curve->setPen(pen);
        QPen selectedPen = pen;
        selectedPen.setWidth(line.lineThickness * 2);
        curve->setSelectedPen(selectedPen);
        // Vertex circles scale with the line: at thickness 2 they measure 6, or 12 on the selected
        // line.
        if (showVertices)
            curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::black, Qt::black,
                (selected ? 6 : 3) * line.lineThickness));
        curve->setLineStyle(QCPCurveEx::lsLine);
        // An open line encloses no area, so it keeps the default brush and stays unfilled.
        if (line.vertices.isClosed()) {
            curve->setBrush(QBrush(line.fillColor));
            curve->setSelectedBrush(QBrush(line.fillColor));
        }
        curve->setSelectable(QCP::stNone);
        if (selected)
            curve->setSelection(QCPDataSelection(QCPDataRange(0, points.size())));
    }

    // Offset locations ignore the group and selection filters and are drawn in each view.
    for (const SurveyConfig::OffsetLocation &offset : vehicle.getOffsets()) {
        const QPointF at = offsetPoint(offset, view);
        auto *text = new QCPItemText(plot);
        text->setText(offset.getName());
        text->position->setType(QCPItemPosition::ptPlotCoords);
        text->position->setCoords(at);
        text->setPositionAlignment(Qt::AlignTop | Qt::AlignHCenter);
        // The text hangs from the offset's point by its top edge; the padding moves it down, clear
        // of the marker.
        text->setPadding(QMargins(0, 8, 0, 0));
        text->setSelectable(false);
        auto *marker = new QCPCurveEx(plot->xAxis, plot->yAxis);
        QVector<QPointF> one { at };
        marker->setData(&one, true);
        // A single point has no segment to draw, so the scatter symbol alone shows it.
        marker->setLineStyle(QCPCurveEx::lsNone);
        marker->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssPlusCircle, QPen(Qt::black, 2), Qt::transparent, 16));
        marker->setSelectable(QCP::stNone);
    }

    // Without zoomAll the axis ranges stay untouched, so a redraw keeps the user's zoom and pan.
    if (zoomAll)
        plot->zoomAllWithMargin(5.0);
    else
        plot->replot();
}

} // namespace Tvl::SurveyConfigWidgets

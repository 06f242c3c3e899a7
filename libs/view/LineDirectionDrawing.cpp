/*
 * Marks the direction of a line with small filled triangles, added to a plot as curves. Sizes are
 * worked out in pixels and converted to plot units, then a loop steps along the line and makes one
 * curve for each position inside the visible area. The returned list holds the curves that were
 * made, and is empty when there is nothing to draw.
 */
#include "view/LineDirectionDrawing.h"

#include "math/Bearings.h"
#include "math/PolyLine3D.h"
#include "math/StationedLine.h"
#include "util/ViewPortInfo.h"

#include <qcustomplot.h>

#include <cmath>

namespace Tvl::View {

LineDirectionDrawing::LineDirectionDrawing(QCustomPlot *plot, const Util::ViewPortInfo *viewPort)
    : m_plot(plot)
    , m_viewPort(viewPort)
{ }

QList<QCPCurve *> LineDirectionDrawing::draw(
    Math::StationedLine &line, bool reversed, const QColor &colour, int penWidth, int spacing)
{
    QList<QCPCurve *> arrows;
    if (!m_plot || !m_viewPort || line.segments().empty())
        return arrows;
    const double perUnit = m_viewPort->pixelsPerUnitX();
    // A scale of 0 gives 0 here, which makes s zero and ends the method below.
    const double ux = perUnit == 0.0 ? 0.0 : 1.0 / perUnit;
    const double pixelScale = m_viewPort->pixelsPerMeter();
    const double length = line.totalLength();
    // With 4000 pixels per metre and 10 pixels per plot unit, ux is 0.1 and g is 1 unit; a spacing
    // of 2 then makes s 8 units.
    const double g = pixelScale * 0.0025 * ux;
    const double h = 2.0 * g;
    double s = spacing * 0.01 * pixelScale * ux;
    // The negated comparison also catches NaN, for which s <= 0.0 would be false.
    if (length < h || s == 0.0 || !(s > 0.0))
        return arrows;
    const Math::OrientedBox2D &area = m_viewPort->area();
    if (!area.intersectsRect(line.toPolyLine(false).boundingRect()))
        return arrows;
    // A line shorter than two spacings gets one arrow at its middle: length 10 and s = 8 give s =
    // 5.
    if (s > length / 2.0 && length > g)
        s = length / 2.0;
    // The arrows are screen-sized: more of them than pixels on screen would be no drawing.
    if (length / s > 1e6)
        return arrows;

    const double turn = reversed ? 180.0 : 0.0;
    for (double c = s; c < length; c += s) {
        Math::Point3D p = line.pointAt(0.0, c);
        if (!area.contains(p.x, p.y))
            continue;
        double offset = 0.0;
        double along = 0.0;
        // Neither result is used; the call comes first for the segment that cachedSegment returns
        // next.
        line.project(p, offset, along, true);
        const Math::StationedLine::Segment *segment = line.cachedSegment();

        auto *curve = new QCPCurve(m_plot->xAxis, m_plot->yAxis);
        curve->setSelectable(QCP::stNone);
        curve->setPen(QPen(QBrush(colour, Qt::SolidPattern), penWidth, Qt::SolidLine,
            Qt::SquareCap, Qt::BevelJoin));
        curve->setBrush(QBrush(colour, Qt::SolidPattern));
        if (segment) {
            const double d = segment->bearing * 180.0 / M_PI;
            // Near a segment's end the tip moves 2g inwards, and the length test keeps it on the
            // same segment. With g = 1 and a segment from 10 to 14, 10.5 becomes 12.5.
            if (m_bEndOffset && segment->length > 3.0 * g) {
                if (c < segment->distance + g)
                    p = line.pointAt(0.0, c + 2.0 * g);
                else if (c > segment->distance + segment->length - g)
                    p = line.pointAt(0.0, c - 2.0 * g);
                // Forward a little, so that the triangle's middle sits near the chainage.
                Math::polarOffset(p.x, p.y, 0.4 * g, d, p.x, p.y);
            }
            // The wings trail the tip; turned round, the tip points back along the segment.
            Math::Point3D w1;
            Math::Point3D w2;
            // Wings of length g, 30 degrees to either side of straight back, make an equilateral
            // triangle.
            Math::polarOffset(p.x, p.y, g, d + 180.0 + 30.0 + turn, w1.x, w1.y);
            Math::polarOffset(p.x, p.y, g, d + 180.0 - 30.0 + turn, w2.x, w2.y);
            // The tip is repeated at the end to close the outline.
            curve->setData(QVector<double> { p.x, w1.x, w2.x, p.x },
                QVector<double> { p.y, w1.y, w2.y, p.y });
        }
        arrows.append(curve);
    }
    return arrows;
}

} // namespace Tvl::View

/*
 * Breaks a painter path into plain point lists and hands each subpath to the sink. flatten()
 * gathers straight points in m_polygon and the control points of the current curve in m_controls.
 * finishCurve() turns the latter into points of the former, so it has to run before anything else
 * is added or emitted.
 */
#include "geodesy/export/PathFlattener.h"

#include <utility>

namespace Tvl {
namespace GDALWrapper {

namespace {

// Computed in double because an int would overflow from 13! on.
double factorial(int n)
{
    double result = 1.0;
    for (int i = 2; i <= n; ++i)
        result *= i;
    return result;
}

} // namespace

double binomial(int n, int k)
{
    // Out of range k must stop here, as factorial() would return 1 for a negative number.
    if (k < 0 || k > n)
        return 0.0;
    return factorial(n) / (factorial(k) * factorial(n - k));
}

double integerPower(double base, int power)
{
    // Power 0 gives 1 even for base 0, so bezierPoint() returns exactly the first control at t = 0
    // and the last at t = 1.
    double result = 1.0;
    for (int i = 0; i < power; ++i)
        result *= base;
    return result;
}

QPointF bezierPoint(const std::vector<QPointF> &controls, double t)
{
    const int n = static_cast<int>(controls.size());
    QPointF sum(0.0, 0.0);
    for (int i = 0; i < n; ++i) {
        // Bernstein weights, which sum to 1: four controls at t = 0.5 weigh 1/8, 3/8, 3/8 and 1/8.
        const double weight
            = binomial(n - 1, i) * integerPower(t, i) * integerPower(1.0 - t, n - 1 - i);
        sum += weight * controls[size_t(i)];
    }
    return sum;
}

PathFlattener::PathFlattener(Sink sink)
    : m_sink(std::move(sink))
{ }

void PathFlattener::flatten(const QPainterPath &path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF point(element.x, element.y);
        switch (element.type) {
        case QPainterPath::MoveToElement:
            finishCurve();
            emitPolygon();
            m_polygon.append(point);
            break;
        case QPainterPath::LineToElement:
            finishCurve();
            m_polygon.append(point);
            break;
        case QPainterPath::CurveToElement:
            // Finishing the previous curve first makes the last polygon point its end, which is
            // where this curve starts.
            finishCurve();
            if (!m_polygon.isEmpty())
                m_controls.push_back(m_polygon.last());
            m_controls.push_back(point);
            break;
        case QPainterPath::CurveToDataElement:
            m_controls.push_back(point);
            break;
        }
    }
    // No element follows to close the last curve and subpath, so both are completed here.
    finishCurve();
    emitPolygon();
}

void PathFlattener::finishCurve()
{
    // Steps start at 1 since the curve's start is already in the polygon.
    if (!m_controls.empty() && !m_polygon.isEmpty() && m_controls.size() > 2) {
        // Whole steps rather than adding 0.05 up: the last point is the curve's end exactly.
        for (int step = 1; step <= CurveSteps; ++step)
            m_polygon.append(bezierPoint(m_controls, double(step) / CurveSteps));
    }
    m_controls.clear();
}

void PathFlattener::emitPolygon()
{
    // A lone move leaves one point, which is dropped.
    if (m_polygon.size() > 1)
        m_sink(m_polygon);
    m_polygon.clear();
}

} // namespace GDALWrapper
} // namespace Tvl

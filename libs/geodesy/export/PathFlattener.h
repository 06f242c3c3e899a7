#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QVector>

#include <functional>
#include <vector>

namespace Tvl {
namespace GDALWrapper {

// Binomial coefficient from factorials; 0 when k is outside 0..n.
double binomial(int n, int k);
// base to a non-negative whole power; 1 for power 0.
double integerPower(double base, int power);
// The Bezier curve of the control points at t.
QPointF bezierPoint(const std::vector<QPointF> &controls, double t);

// Turns a painter path into polylines: straight parts as they are, each curve as 20 points
// of its Bezier curve after its start. Every finished polyline of two or more points goes
// to the sink.
class PathFlattener
{
public:
    using Sink = std::function<void(const QVector<QPointF> &)>;

    static constexpr int CurveSteps = 20;

    explicit PathFlattener(Sink sink);
    void flatten(const QPainterPath &path);

private:
    void finishCurve();
    void emitPolygon();

    Sink m_sink;
    QVector<QPointF> m_polygon;
    std::vector<QPointF> m_controls;
};

} // namespace GDALWrapper
} // namespace Tvl

#pragma once

#include <QVector>

namespace Tvl::Math {

class PolyLine3D;

// A line as the separate x and y value vectors plot curves take; vertex i is
// (x[i], y[i]).
struct PlotXY
{
    QVector<double> x;
    QVector<double> y;

    // z is dropped; closed repeats the first vertex so the curve returns to its start.
    void setFromPolyLine(const PolyLine3D &polyline, bool closed);
};

} // namespace Tvl::Math

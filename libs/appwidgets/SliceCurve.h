#pragma once

#include <QVector>

#include <vector>

class QCPCurveEx;

namespace Tvl::AppWidgets {

// The points of one run of footprints of one file in one status: profile x,
// plotted height and the footprint's place in the slice list.
struct SliceCurve
{
    QCPCurveEx *curve = nullptr; // owned by the plot widget; null outside a plot
    QVector<double> keys;
    QVector<double> values;
    std::vector<int> indices;
    int fileId = -1;
    bool visible = true;

    void clearPoints();
    void addPoint(double key, double value, int index);
};

} // namespace Tvl::AppWidgets

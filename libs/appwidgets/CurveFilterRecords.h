#pragma once

#include <vector>

namespace Tvl::AppWidgets {

// One curve of the slice plot as a curve filter reads it: the points' horizontal values and
// heights in point order, each point's index in the plot's footprint list, and the channel.
struct sCurveData
{
    std::vector<double> xValues;
    std::vector<double> heights;
    std::vector<int> pointIndices;
    int channelId = 0;
};

// What curve filters hand back: an edit kind (3 height changes) and, per plot index, its change.
struct sCurveEdit
{
    int editKind = 0;
    std::vector<int> pointIndices;
    std::vector<double> heightChanges;
};

} // namespace Tvl::AppWidgets

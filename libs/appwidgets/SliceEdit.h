#pragma once

#include <vector>

namespace Tvl::AppWidgets {

// One edit of the slice view: what it did to which footprints of the slice
// list, kept so that it can be taken back.
struct SliceEdit
{
    enum Kind
    {
        Reject = 0,
        Accept = 1,
        HeightChange = 3
    };

    int kind = Reject;
    std::vector<int> indices;
    // Empty, or one height change per index.
    std::vector<double> heightDeltas;

    bool isEmpty() const { return indices.empty(); }
    // Reject and accept swap (an accept that also moved heights stays one); every height
    // change turns round.
    SliceEdit inverted() const;
};

} // namespace Tvl::AppWidgets

#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// An edit request from a plot: what to do with inclusive ranges of position indices.
struct sSelectionSet
{
    enum Mode : int32_t
    {
        Reject = 0,
        Accept = 1,
        Interpolate = 3,
        Waterline = 4
    };

    int32_t mode = Reject;
    std::vector<std::pair<int64_t, int64_t>> ranges;
};

#pragma once

#include <QColor>

#include <cstdint>

// One condition of the grid feature search: a cell attribute compared with a limit or a range.
struct GridFeatureCondition
{
    enum Comparison : int32_t { LargerThan = 0, SmallerThan = 1, EqualTo = 2, InsideRange = 3 };

    int32_t attribute = 6;
    int32_t enabled = 1; // 1 takes part
    int32_t comparison = LargerThan;
    double value1 = 0.0;
    double value2 = 0.0;
    QColor color;

    bool isOn() const { return enabled == 1; }
};

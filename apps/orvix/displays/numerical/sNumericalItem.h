#pragma once

#include "data/ItemId.h"
#include "displays/numerical/sDuoLabelPart.h"

namespace Display {

// One cell of the numerical display.
struct sNumericalItem
{
    // What the value half shows.
    enum eSubItem
    {
        LatencyHeader = -5,
        Header = -1,
        Name = 0,
        ObservationTime = 1,
        ArrivalTime = 2,
        Value = 3,
        Latency = 5
    };

    int column = 0;
    int row = 0;
    // Empty for header and pure label cells.
    Tvl::Data::ItemId item;
    int subItem = Value;
    // 0: none chosen.
    int unit = 0;
    sDuoLabelPart label;
    sDuoLabelPart value;
};

} // namespace Display

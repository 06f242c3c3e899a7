#pragma once

#include "appwidgets/CurveFilterRecords.h"

namespace Tvl::AppWidgets {

// A filter the slice plot runs over each of its accepted curves, adding to one shared edit.
class ICurveFilter
{
public:
    virtual ~ICurveFilter();

    // Answers how many point indices this call appended to the edit.
    virtual int apply(sCurveEdit &edit, const sCurveData &curve) = 0;

protected:
    ICurveFilter() = default;
};

} // namespace Tvl::AppWidgets

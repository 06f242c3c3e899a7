#include "appwidgets/SliceEdit.h"

namespace Tvl::AppWidgets {

SliceEdit SliceEdit::inverted() const
{
    SliceEdit inverse = *this;
    if (kind == Reject)
        inverse.kind = Accept;
    else if (kind == Accept && heightDeltas.empty())
        inverse.kind = Reject;
    for (double &delta : inverse.heightDeltas)
        delta = -delta;
    return inverse;
}

} // namespace Tvl::AppWidgets

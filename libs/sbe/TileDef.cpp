#include "sbe/TileDef.h"

#include "sbe/TraceRecord.h"

#include <climits>
#include <cmath>

namespace Tvl::Sbe {

int TileDef::widthInPixels() const
{
    if (elements.size() <= 1 || minSpacing == 0.0)
        return 0;
    // The span's length, so that a falling axis rounds as a rising one does.
    const double w
        = std::abs(elements.back().rect.right - elements.front().rect.left) / minSpacing + 0.5;
    // A gap divided by the smallest spacing can be beyond any int.
    return w >= double(INT_MAX) ? INT_MAX : int(w);
}

int TileDef::heightInPixels() const
{
    if (elements.empty())
        return 0;
    return (elements.front().trace->sampleCount() + elements.back().trace->sampleCount()) / 2;
}

} // namespace Tvl::Sbe

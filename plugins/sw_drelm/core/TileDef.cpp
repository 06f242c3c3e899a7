#include "TileDef.h"

#include "SbeSounding.h"

#include "data/raw/RawDataSbp.h"

#include <climits>
#include <cmath>

namespace Tvl::Drelm {

int TileDef::pixelWidth() const
{
    if (columns.size() <= 1 || minStep == 0.0)
        return 0;
    const double width = std::abs(columns.back().rect.right - columns.front().rect.left) / minStep + 0.5;
    return width >= double(INT_MAX) ? INT_MAX : int(width);
}

int TileDef::pixelHeight() const
{
    if (columns.empty())
        return 0;
    int sum = 0;
    int count = 0;
    for (const TileColumn *column : { &columns.front(), &columns.back() }) {
        if (column->sounding == nullptr || !column->sounding->trace)
            continue;
        sum += int(column->sounding->trace->samples().size());
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}

} // namespace Tvl::Drelm

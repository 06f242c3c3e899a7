/*
 * Builds the list in two passes: first the preferred order completed with the missing ids, then
 * the exclusions.
 */
#include "filterwidgets/setup/FilterTypeOrder.h"

#include "filter/FilterFactory.h"

#include <algorithm>

namespace Tvl::Filter {

std::vector<int> offeredFilterTypes()
{
    std::vector<int> order = { 13, 12, 11, 17, 18, 27, 30, 35, 32, 31, 14, 37, 24, 38 };
    // Appends what the list lacks, starting 15, 16, 19, 20.
    for (int id = 11; id <= 38; ++id)
        if (std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    std::vector<int> offered;
    for (int id : order)
        if (id != 15 && id != 16 && !filterTypeName(id).isEmpty())
            offered.push_back(id);
    return offered;
}

} // namespace Tvl::Filter

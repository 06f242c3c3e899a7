#include "platform/qpd_sdk/QpdRecords.h"

namespace Tvl::Platform {

bool QpdPing::getFootprint(int index, QpdFootprint &out) const
{
    if (index < 0 || index >= footprintCount())
        return false;
    out = footprints[static_cast<size_t>(index)];
    return true;
}

} // namespace Tvl::Platform

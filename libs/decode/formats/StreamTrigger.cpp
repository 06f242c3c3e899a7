#include "decode/formats/StreamTrigger.h"

namespace Tvl::Decode::Fmt {

bool StreamTrigger::operator==(const StreamTrigger &other) const
{
    return flags == other.flags && dataItemIndex == other.dataItemIndex
        && updateInterval == other.updateInterval;
}

bool StreamTrigger::operator!=(const StreamTrigger &other) const
{
    return !(*this == other);
}

} // namespace Tvl::Decode::Fmt

#include "data/raw/TimeText.h"

#include "util/TimeStamp.h"

namespace Tvl::Data {

QString timeStampText(const Util::TimeStamp &time, int fractionDigits)
{
    // A negative count asks for no fraction rather than a huge one.
    return time.toText(fractionDigits > 0 ? unsigned(fractionDigits) : 0u);
}

} // namespace Tvl::Data

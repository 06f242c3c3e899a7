#pragma once

#include <QString>

namespace Tvl::Util {
class TimeStamp;
}

namespace Tvl::Data {

// Date and time text of a raw item's time for its description lines.
QString timeStampText(const Util::TimeStamp &time, int fractionDigits);

} // namespace Tvl::Data

#include "data/raw/TimeText.h"

#include "util/TimeStamp.h"

namespace Tvl::Data {

QString timeStampText(const Util::TimeStamp &time, int fractionDigits)
{
    if (!time.isValid())
        return QStringLiteral("<Invalid>");
    // Left empty until the time stamp offers its date and time text.
    Q_UNUSED(fractionDigits);
    return QString();
}

} // namespace Tvl::Data

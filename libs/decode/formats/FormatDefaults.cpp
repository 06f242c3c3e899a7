#include "decode/formats/FormatDefaults.h"

namespace Tvl::Decode::Fmt {

QString defaultFormatString(int32_t dataType, int32_t itemId)
{
    switch (dataType) {
    case 2:
        return QStringLiteral("%.0f");
    case 6:
        return QStringLiteral("%.2f");
    case 10:
        return itemId == 101 ? QStringLiteral("--") : QStringLiteral("%s");
    case 14:
        return QStringLiteral("dd-MM-yyyy");
    case 15:
        return QStringLiteral("HH:mm:ss.zzz");
    default:
        return QString();
    }
}

} // namespace Tvl::Decode::Fmt
